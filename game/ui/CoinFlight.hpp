#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class RectTransform;
class Transform;

// A payout's flight of coins: the coin images under ParentCoin pop in one after another (0.1 s
// apart), fly to targetCoin (the HUD's coin icon) and vanish, and the counter rises by each coin's
// share as it lands. The whole payout is stored the moment the flight starts, so a run that ends
// mid-flight keeps every coin; only the counter waits for the coins (MainUi::CoinsOnTheWay).
class CoinFlight : public Component {
 public:
  static constexpr float kStagger = 0.1f;

  Ref<RectTransform> ParentCoin;
  Ref<RectTransform> targetCoin;
  // The counter box around targetCoin: brought in front of every panel while the coins fly, so
  // the player sees it rise, and put back in its place after (it must not cover the open shop).
  Ref<RectTransform> targetHolder;
  // Each coin's resting place and turn, recorded once and restored before every flight.
  std::vector<Vec3> InitialPos;
  std::vector<float> InstialRotation;

  // `coins` coin images under a new holder at `pos` of `parent`, scattered around it.
  static CoinFlight& Build(Transform& parent, Vec3 pos, int coins, RectTransform* target, RectTransform* holder);

  void awake() override;
  void onDisable() override;

  // Stores perCoin x (number of coins) at once and flies the coins; `landed` runs when the last one
  // arrives. A flight already running is cut short first (its coins were stored when it began).
  // Returns the amount stored.
  int Play(int perCoin, std::function<void()> landed);
  bool flying() const { return flying_; }
  int coins() const;
  int lastPaid() const { return lastPaid_; }
  int arrived() const { return arrived_; }

  const char* typeName() const override { return "CoinFlight"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void record();
  void land();
  void release();
  void raiseCounter(bool front);

  bool recorded_ = false;
  bool flying_ = false;
  int perCoin_ = 0;
  int arrived_ = 0;
  int onTheWay_ = 0;  // this flight's share of MainUi::CoinsOnTheWay
  int lastPaid_ = 0;
  int counterIndex_ = -1;  // where the counter box stood before the flight raised it
  std::function<void()> landed_;
};

}  // namespace bk
