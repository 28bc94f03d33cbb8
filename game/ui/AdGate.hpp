#pragma once
#include <functional>

namespace bk {

class Component;

// The two ways a panel asks for an ad, with the panel's own lifetime guarding the answer: a
// callback that arrives after its panel was destroyed does nothing.
class AdGate {
 public:
  // Runs `then` when the interstitial closes, at once when none is shown or there is no services
  // controller.
  static void AfterInterstitial(const Component& owner, std::function<void()> then);
  // Runs `then` only when a rewarded video is watched to the end; without a services controller
  // nothing is shown and nothing is granted.
  static void OnReward(const Component& owner, std::function<void()> then);
};

}  // namespace bk
