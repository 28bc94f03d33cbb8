#pragma once
#include <functional>

#include "engine/core/Component.hpp"

namespace bk {

// The mediation ad adapter: bottom banner, medium rectangle and interstitials. Until the ad
// network is wired in it loads nothing: the banner and the medium rectangle only remember whether
// they are meant to show, MRecIsLoaded stays false and an interstitial request completes at once.
class MaxManager : public Component {
 public:
  // Per-format switches, set by the services controller from its test-build switch.
  bool IsShowBanner = true, IsShowFull = true, IsShowVideo = true, IsShowOpenAds = true, IsShowMrecAds = true;
  bool notshowOpenAds = false;  // skip the next app-open ad
  bool InitAdsComplete = false;
  bool MRecIsLoaded = false;  // a medium rectangle has loaded

  struct Calls {
    int InitMax = 0, ShowInterstitial = 0, ShowBanner = 0, HideBanner = 0, ShowMRecAds = 0, HideMRecAds = 0;
  };

  void InitMax();
  // Runs closedCallback after the interstitial closes, or at once when none is ready.
  void ShowInterstitial(std::function<void()> closedCallback);
  void ShowBanner();
  void HideBanner();
  void ShowMRecAds();
  void HideMRecAds();

  bool bannerShown() const { return bannerShown_; }
  bool mrecShown() const { return mrecShown_; }
  const Calls& calls() const { return calls_; }

  const char* typeName() const override { return "MaxManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool bannerShown_ = false, mrecShown_ = false;
  Calls calls_;
};

}  // namespace bk
