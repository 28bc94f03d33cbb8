#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdNetwork.hpp"
#include "game/ui/ads/HouseAdCatalog.hpp"

namespace bk {

class GameObject;
class Image;
class Text;

// A full-screen house ad over everything: an interstitial whose close button ("HouseAdClose")
// comes after a few seconds, a rewarded video that counts down and pays only when it ran to the
// end (it can be abandoned with "HouseAdSkip" before that), or the app-open card, closable at
// once. "HouseAdInstall" is the ad's own button (a click). Times are real seconds.
class HouseAdScreen : public Component {
 public:
  struct Handlers {
    std::function<void()> clicked, rewarded, closed;
  };

  // Builds the screen under `canvas` and starts it.
  static HouseAdScreen& create(Transform& canvas, AdFormat format, const HouseAdCatalog::Promo& promo, float closeAfter,
                               float rewardSeconds, Handlers handlers);

  AdFormat format() const { return format_; }
  bool rewardEarned() const { return rewarded_; }
  // Seconds left on the count-down (close delay or video), 0 when over.
  int secondsLeft() const { return left_; }

  void Close();
  void Abandon();
  void Click();

  void start() override;
  const char* typeName() const override { return "HouseAdScreen"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence Run();
  void Finish();

  AdFormat format_ = AdFormat::Interstitial;
  float closeAfter_ = 3, rewardSeconds_ = 5;
  Handlers handlers_;
  Ref<GameObject> close_, skip_;
  Ref<Text> countdown_;
  Ref<Image> bar_;
  int left_ = 0;
  bool rewarded_ = false, done_ = false;
};

}  // namespace bk
