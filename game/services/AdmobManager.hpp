#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/services/AdNetworkHandle.hpp"

namespace bk {

// The second ad network's adapter: the app-open ad at launch and on return to the app, the one
// interstitial of the loading scene and a collapsible banner (with a plain banner behind it when
// the collapsible one cannot load). An ad that fails to show still completes its request.
class AdmobManager : public Component {
 public:
  static constexpr double APPOPEN_TIMEOUT = 4 * 3600;  // a loaded app-open ad keeps this long

  std::function<void()> _onFullClosed, _onVideoRewarded, _onOpenADS;
  std::function<void()> ActionInitNative;
  std::string AdmobBannerCollapsibleId, AdmobBannerId, AdmobFullId, AdmobVideoId, AdmobOpenAppId;
  std::string platformName;  // "ad_platform" of its impressions
  bool IsUseBanner = false, IsUseFull = false, IsUseVideo = false, IsUseOpenApp = false, IsUseNative = false;
  AdPosition BannerPoss = AdPosition::BottomCenter;
  bool ShowCollapsible = true;  // the collapsible banner, not the fallback, is the one shown
  bool IsShowOpenApp = false;   // show an app-open ad at the next return to the app
  bool InitAdsDone = false;
  double appOpenExpireTime = 0;  // service clock
  double dateShowOpenAds = 0;    // service clock: when the app last went to the background
  bool nonPersonalized = false;

  void useNetwork(AdNetwork* network, const Object* owner);
  // Reads the unit ids and the formats to load from assets/config/ads.json.
  void Configure();

  void InitAdMob();
  // The opening ad step: onOpenADS runs when it is over, whether or not an ad was shown.
  void ShowOpenAppLoading(std::function<void()> onOpenADS);
  void ShowAppOpenAd(std::function<void()> onOpenADS);
  // Interstitial; closedCallback runs after it closes, or at once when none can be shown.
  void ShowFull(std::function<void()> closedCallback);
  bool CanShowInterstitial() const;
  bool AppOpenAvailable() const;

  struct Calls {
    int InitAdMob = 0, ShowOpenAppLoading = 0, ShowFull = 0, appOpenShown = 0;
  };
  const Calls& calls() const { return calls_; }
  bool bannerShown() const { return bannerShown_; }

  void awake() override;
  void onApplicationPause(bool paused) override;
  const char* typeName() const override { return "AdmobManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void OnEvent(const AdEvent& e);
  void Load(AdFormat f, const std::string& unit);
  void OnForeground();
  void RunOpenCallback();
  Sequence AfterAppOpen();
  Sequence AfterInterstitial(std::function<void()> callback);
  void ReportPaid(const AdEvent& e);

  AdNetworkHandle network_;
  bool listening_ = false;  // subscribed to foreground changes
  bool bannerShown_ = false;
  Calls calls_;
};

}  // namespace bk
