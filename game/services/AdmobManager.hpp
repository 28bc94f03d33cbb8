#pragma once
#include <functional>

#include "engine/core/Component.hpp"

namespace bk {

// The second ad network's adapter: the app-open ad of the loading scene and the one interstitial
// shown while loading. Until the network is wired in, the opening ad step completes at once and
// no interstitial is ever loaded.
class AdmobManager : public Component {
 public:
  bool InitAdsDone = false;
  bool IsShowOpenApp = false;       // show an app-open ad at the next return to the app
  bool InterstitialLoaded = false;  // an interstitial has loaded and can be shown

  struct Calls {
    int InitAdMob = 0, ShowOpenAppLoading = 0, ShowFull = 0;
  };

  void InitAdMob();
  // The opening ad step: onOpenADS runs when it is over, whether or not an ad was shown.
  void ShowOpenAppLoading(std::function<void()> onOpenADS);
  // Interstitial; closedCallback runs after it closes, or at once when none can be shown.
  void ShowFull(std::function<void()> closedCallback);
  bool CanShowInterstitial() const { return InterstitialLoaded; }

  const Calls& calls() const { return calls_; }

  const char* typeName() const override { return "AdmobManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Calls calls_;
};

}  // namespace bk
