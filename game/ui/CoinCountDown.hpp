#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// A purchase with coins: the price leaves the stored balance once, at once, and only the HUD's
// counter runs down to the new balance in steps of a tenth of the price per hundred (a random
// extra up to 9 each step), one step a frame plus `stepDelay` seconds. Coins earned meanwhile and
// a second purchase started meanwhile both count in full.
class CoinCountDown {
 public:
  static void Pay(Component& owner, int money, float stepDelay = 0);

 private:
  static Sequence run(int from, int money, float stepDelay);
};

}  // namespace bk
