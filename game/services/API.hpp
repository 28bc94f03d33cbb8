#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class MaxManager;
class AdmobManager;
class FireBaseRemoteConfig;

// The one door through which the game asks for ads and reports analytics. Lives for the whole run
// (a later copy destroys itself), owns the two ad adapters and the remote configuration, paces
// interstitials with the capping time and counts play time for the day-0 milestones. The game
// never waits on an ad that is not there: an interstitial that cannot show completes at once, a
// rewarded video that is not ready simply pays nothing.
class API : public Component {
 public:
  // The analytics service's answer to its readiness check.
  enum class DependencyStatus { UnavailableOther, Available };

  static inline bk::Instance<API> Instance;

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  Ref<MaxManager> Max;
  Ref<bk::AdmobManager> AdmobManager;
  Ref<bk::FireBaseRemoteConfig> FireBaseRemoteConfig;
  double dateShowFull = 0;  // service clock: when the last full-screen ad ended
  double currentDate = 0;   // service clock: start of the current play-time interval
  bool fireBaseInitDone = false;
  bool testGame = false;      // test build: no ads, rewards at once
  bool ActiveBanner = false;  // the medium rectangle is meant to be visible
  int timeGamePlay = 0;       // accumulated play time, seconds

  // The services' clock in seconds: unscaled game time, which is real time in a window and the
  // script's time headless (so capping and back-off read the same in both).
  static double Now();

  // How often each request was made this run (for the snapshot and tests).
  struct Calls {
    int ShowBanner = 0, HideBanner = 0, ShowMRecAds = 0, HideMRecAds = 0, ShowFull = 0, ShowVideo = 0;
  };

  void ShowBanner();
  void HideBanner();
  void ShowMRecAds();
  void HideMRecAds();
  // Interstitial with capping; closedCallback runs when it is over, at once when none can show.
  void ShowFull(std::function<void()> closedCallback);
  // Rewarded video; rewardedCallback runs only when the reward is earned.
  void ShowVideo(std::function<void()> rewardedCallback);
  bool IsConnectedToInternet() const;

  const Calls& calls() const { return calls_; }

  // The ad funnel ("af_" events also go to attribution, ready or not).
  void Log_af_inters_call_show();
  void Log_af_inters_passed_capping_time();
  void Log_af_inters_available();
  void Log_af_inters_displayed();
  void Log_af_inters_load_fail();
  void Log_af_rewarded_call_show();
  void Log_af_rewarded_api_called();
  void Log_af_rewarded_displayed();
  void Log_af_rewarded_ad_completed();
  void Log_af_rewarded_fail(std::string_view error);
  void LogEventOpenFromNotification(std::string_view chanel);
  void LogOpen_App();
  void LogOpenApp();
  void Log_D0_Time_Minutes(int seconds);
  void LogShow_LevelStart(int currentLevel, int current_gold);
  void LogShow_LevelComplete(int currentLevel, std::string_view timeplayed);
  int GetLevelStart() const;
  int GetLevelCompleteS() const;
  // Press counters: the caller reads the count, adds one and logs it; stored only once ready.
  void Log_ButtonChildWP(std::string_view name, int parentWp, int ChildWp, int count);
  void Log_ButtonKhac(std::string_view name, int count);
  int GetChildWp(int Parent, int child) const;
  int GetButtonKhac(std::string_view name) const;

  // A paid impression: "ad_impression" to analytics and a revenue record to attribution, sent
  // whether or not analytics is ready.
  void LogAdImpression(const nlohmann::json& impression, const nlohmann::json& attributionRecord);
  // The readiness check's answer (also used by tests that have no sink).
  void OnDependencyStatus(DependencyStatus status);

  void awake() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  const char* typeName() const override { return "API"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence InitServices();
  void send(std::string_view event, const nlohmann::json& params, bool needsReady = true);
  void sendAf(std::string_view event);
  void storePlayTime();

  Calls calls_;
  bool countingStopped_ = false;
  int scriptRewards_ = 0, scriptClosed_ = 0;  // what the script's own ad requests got
};

}  // namespace bk
