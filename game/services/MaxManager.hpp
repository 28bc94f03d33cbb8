#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/services/AdNetworkHandle.hpp"

namespace bk {

// The mediation ad adapter: the bottom banner, the medium rectangle, interstitials, rewarded
// videos and (when the remote switch gives them to it) app-open ads, over one ad network. Loads
// retry with back-off, every paid impression is reported, and a request without a ready ad never
// keeps the game waiting.
class MaxManager : public Component {
 public:
  std::function<void()> _onFullClosed, _onVideoRewarded;
  std::string YOUR_SDK_KEY_HERE, USER_ID;
  std::string bannerAdUnitId, ad_Full, ad_Video, RewardedInterstitialAdUnitId, AppOpenAdUnitId, MRecAdUnitId;
  std::string platformName;  // "ad_platform" of its impressions
  int retryAttempt = 0, retryAttempt_video = 0, rewardedInterstitialRetryAttempt = 0;
  // Per-format switches, set by the services controller from its test-build switch.
  bool IsShowBanner = true, IsShowFull = true, IsShowVideo = true, IsShowOpenAds = true, IsShowMrecAds = true;
  AdPosition AdMRecViewPosition = AdPosition::TopCenter;
  bool notshowOpenAds = false;  // skip the next app-open ad
  bool InitAdsComplete = false;
  bool MRecIsLoaded = false;
  Color ColorBanner = Color::rgb(0x1D3557);
  bool nonPersonalized = false;  // the player declined personalised ads

  // The network this adapter drives; owner is the object that keeps it alive.
  void useNetwork(AdNetwork* network, const Object* owner);
  // Reads the unit ids, keys and look from assets/config/ads.json.
  void Configure();

  void InitMax();
  // Runs closedCallback after the interstitial closes, or at once when none is ready.
  void ShowInterstitial(std::function<void()> closedCallback);
  // Runs rewardedCallback once the reward is earned; with no video ready only starts a load.
  void ShowRewardedAd(std::function<void()> rewardedCallback);
  void ShowBanner();
  void HideBanner();
  void ShowMRecAds();
  void HideMRecAds();

  // Seconds the next interstitial retry waits after `failures` failed loads in a row.
  static float RetryDelay(int failures);

  bool bannerShown() const { return bannerShown_; }
  bool mrecShown() const { return mrecShown_; }
  bool retryPending() const { return retryPending_; }
  struct Calls {
    int InitMax = 0, ShowInterstitial = 0, ShowRewardedAd = 0, ShowBanner = 0, HideBanner = 0, ShowMRecAds = 0,
        HideMRecAds = 0, loads = 0;
  };
  const Calls& calls() const { return calls_; }

  void onApplicationPause(bool paused) override;
  const char* typeName() const override { return "MaxManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void OnEvent(const AdEvent& e);
  void Load(AdFormat f);
  void OnAppReturned();
  Sequence RetryInterstitial(float delay);
  Sequence AfterFullScreen(std::function<void()> callback, AdFormat next);
  void ReportPaid(const AdEvent& e);
  const std::string& UnitFor(AdFormat f) const;

  AdNetworkHandle network_;
  bool bannerShown_ = false, mrecShown_ = false;
  bool retryPending_ = false;
  Calls calls_;
};

}  // namespace bk
