/*
 * Passes ad requests to the ad manager, writes events to the analytics sink and keeps the
 * play-time total. awake sets the clock marks and starts InitServices, which polls the sink until
 * OnDependencyStatus sets fireBaseInitDone. That flag gates the press counters, the milestones and
 * any event that send is not told to let through. update rebuilds the running total from the
 * stored seconds and currentDate, and storePlayTime has to move those two together.
 */
#include "game/services/API.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/services/AnalyticsSink.hpp"
#include "engine/services/Reachability.hpp"
#include "game/services/FireBaseRemoteConfig.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/ServiceSingleton.hpp"
#include "game/services/ServiceStore.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {

constexpr const char* kCapping = "inter_ad_capping_time";
constexpr int kDefaultCapping = 15;
// The stored value is in seconds, whatever the key says: a minute and a half of play is saved as
// 90.
constexpr const char* kPlayTime = "D0_Time_Minutes";
constexpr int kDay = 86400;
// Each try costs a frame plus one second, so polling gives up after about a minute.
constexpr int kReadinessAttempts = 60;

struct Milestone {
  const char* key;
  int seconds;
};
// Keep these in ascending order: the loop in Log_D0_Time_Minutes stops at the first one not yet
// reached. Each key serves as both the stored "already sent" flag and the event name.
constexpr Milestone kMilestones[] = {{"D0_5_Minutes", 300},
                                     {"D0_10_Minutes", 600},
                                     {"D0_15_Minutes", 900},
                                     {"D0_20_Minutes", 1200},
                                     {"D0_30_Minutes", 1800}};

int readInt(std::string_view key, int def = 0) { return ServiceStore::getInt(key, def); }
void writeInt(std::string_view key, int v) { ServiceStore::setInt(key, v); }

}  // namespace

double API::Now() { return Time::unscaledTime(); }

void API::awake() {
  // The loading scene entered again: the first controller stays, with its state.
  if (!KeepFirstForTheRun(this, Instance)) return;
  if (MaxManager* m = Max.get()) {
    m->IsShowBanner = m->IsShowFull = m->IsShowVideo = m->IsShowOpenAds = m->IsShowMrecAds = !testGame;
  }
  currentDate = Now();
  // Starting a day in the past lets the first interstitial through: the elapsed time is at least
  // 86400 seconds against a default capping of 15.
  dateShowFull = Now() - kDay;
  startSequence(InitServices());
  // "ad interstitial" / "ad rewarded" in a script: the requests the game's panels make.
  ScriptCommands::set("ad", [self = Ref<API>(this)](const std::vector<std::string>& args, std::string* error) {
    // The command can outlive this component, so it goes through a Ref and reports an error once
    // the controller is gone. The callbacks check again, since an ad may end much later.
    API* api = self.get();
    if (!api) {
      if (error) *error = "no services controller";
      return false;
    }
    if (args.at(0) == "rewarded")
      api->ShowVideo([self] {
        if (API* a = self.get()) ++a->scriptRewards_;
      });
    else
      api->ShowFull([self] {
        if (API* a = self.get()) ++a->scriptClosed_;
      });
    return true;
  });
}

Sequence API::InitServices() {
  for (int attempt = 0; attempt < kReadinessAttempts && !fireBaseInitDone; ++attempt) {
    // The check answers on a later frame, as the platform service would.
    co_await NextFrame();
    // The sink is looked up on every try, so one installed after start-up is still noticed.
    AnalyticsSink* sink = AnalyticsSink::current();
    OnDependencyStatus(sink && sink->available() ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    if (fireBaseInitDone) break;
    co_await Realtime(1);
  }
}

void API::OnDependencyStatus(DependencyStatus status) {
  dependencyStatus = status;
  // The latest status is recorded each time, but the start-up work below runs only for the first
  // Available answer.
  if (status != DependencyStatus::Available || fireBaseInitDone) return;
  // Set this before the events below, because send drops whatever arrives while the flag is false.
  fireBaseInitDone = true;
  if (bk::FireBaseRemoteConfig* rc = FireBaseRemoteConfig.get()) rc->InitializeFirebase();
  send("login", nlohmann::json::object());
  // The counter must go up before LogOpenApp reads it: on the second counted launch it becomes 2
  // and Play_2_Times is sent. The addition saturates, so the count cannot wrap to a negative
  // number.
  writeInt("Play_App_Times", Mathf::addSaturated(readInt("Play_App_Times"), 1));
  LogOpenApp();
  LogOpen_App();
}

void API::update() {
  if (countingStopped_) return;
  const int stored = readInt(kPlayTime);
  // Past 86400 seconds counting ends for the rest of the run, and the latch saves the store lookup
  // on later frames.
  if (stored > kDay || timeGamePlay > kDay) {
    countingStopped_ = true;
    return;
  }
  // The total is recomputed each frame, not added to, so dropped fractions do not pile up. With
  // 600 stored and 12.7 seconds since currentDate it is 612.
  timeGamePlay = stored + static_cast<int>(Now() - currentDate);
  Log_D0_Time_Minutes(timeGamePlay);
}

void API::storePlayTime() {
  // Restarting the interval and storing the total belong together. With 600 stored and 40 seconds
  // played, 640 is written; if currentDate stayed put, the next update would add the same 40 again
  // and show 680.
  currentDate = Now();
  writeInt(kPlayTime, timeGamePlay);
  ServiceStore::save();
}

// The argument is ignored, so going into a pause and coming back both store the total and restart
// the interval.
void API::onApplicationPause(bool) { storePlayTime(); }

// A closed window is the desktop's way of leaving; the play time of this run is kept.
void API::onApplicationQuit() { storePlayTime(); }

void API::ShowBanner() {
  // Requests are counted before the test-build check, so the counters show what the game asked for
  // even when no ad can appear.
  ++calls_.ShowBanner;
  if (testGame) return;
  if (MaxManager* m = Max.get()) m->ShowBanner();
}

void API::HideBanner() {
  ++calls_.HideBanner;
  if (MaxManager* m = Max.get()) m->HideBanner();
}

void API::ShowMRecAds() {
  ++calls_.ShowMRecAds;
  if (testGame) return;
  if (MaxManager* m = Max.get()) {
    ActiveBanner = true;
    m->ShowMRecAds();
  }
}

void API::HideMRecAds() {
  ++calls_.HideMRecAds;
  if (MaxManager* m = Max.get()) {
    ActiveBanner = false;
    m->HideMRecAds();
  }
}

void API::ShowFull(std::function<void()> closedCallback) {
  ++calls_.ShowFull;
  if (testGame) {
    if (closedCallback) closedCallback();
    return;
  }
  const double elapsed = Now() - dateShowFull;
  // Read on each request, so a new capping value in the store applies from the next one.
  const int capping = readInt(kCapping, kDefaultCapping);
  MaxManager* m = Max.get();
  // The callback goes to the manager or runs here, not both. With a capping of 15, a request 12
  // seconds after dateShowFull completes at once, and one at exactly 15 goes through. This method
  // does not move dateShowFull itself.
  if (m && elapsed >= capping) {
    m->ShowInterstitial(std::move(closedCallback));
    Log_af_inters_passed_capping_time();
  } else if (closedCallback) {
    closedCallback();
  }
  // Logged for capped requests as well, so comparing it with the passed-capping event shows how
  // many were held back.
  Log_af_inters_call_show();
}

void API::ShowVideo(std::function<void()> rewardedCallback) {
  ++calls_.ShowVideo;
  if (testGame) {
    if (rewardedCallback) rewardedCallback();
    return;
  }
  if (MaxManager* m = Max.get()) m->ShowRewardedAd(std::move(rewardedCallback));
  Log_af_rewarded_call_show();
}

bool API::IsConnectedToInternet() const { return Reachability::device().reachable(); }

void API::send(std::string_view event, const nlohmann::json& params, bool needsReady) {
  // An event refused here is dropped, not queued for later.
  if (needsReady && !fireBaseInitDone) return;
  if (AnalyticsSink* sink = AnalyticsSink::current()) sink->log("analytics", event, params);
}

void API::sendAf(std::string_view event) {
  send(event, nlohmann::json::object());
  if (AnalyticsSink* sink = AnalyticsSink::current()) sink->log("attribution", event);
}

void API::Log_af_inters_call_show() { sendAf("af_inters_call_show"); }
void API::Log_af_inters_passed_capping_time() { sendAf("af_inters_passed_capping_time"); }
void API::Log_af_inters_available() { sendAf("af_inters_available"); }
void API::Log_af_inters_displayed() { sendAf("af_inters_displayed"); }
void API::Log_af_inters_load_fail() { sendAf("af_inters_load_fail"); }
void API::Log_af_rewarded_call_show() { sendAf("af_rewarded_call_show"); }
void API::Log_af_rewarded_api_called() { sendAf("af_rewarded_available"); }
void API::Log_af_rewarded_displayed() { sendAf("af_rewarded_displayed"); }
void API::Log_af_rewarded_ad_completed() { sendAf("af_rewarded_completed"); }

void API::Log_af_rewarded_fail(std::string_view error) {
  // The error text goes to analytics only; attribution gets the bare event.
  send("af_rewarded_load_fail", {{"RewardFail_Error", error}});
  if (AnalyticsSink* sink = AnalyticsSink::current()) sink->log("attribution", "af_rewarded_load_fail");
}

void API::LogEventOpenFromNotification(std::string_view chanel) {
  send("Open_From_Notification", {{"chanel", chanel}, {"time", Clock::toText(Clock::now())}});
}

void API::LogOpen_App() { send("open_app", nlohmann::json::object()); }

void API::LogOpenApp() {
  // The count grows only when the service becomes ready, so a run that never gets that far is not
  // a launch here.
  const int launches = readInt("Play_App_Times");
  if (launches == 2) send("Play_2_Times", {{"Play_2_Times", 2}});
  else if (launches == 3) send("Play_3_Times", {{"Play_3_Times", 3}});
}

void API::Log_D0_Time_Minutes(int seconds) {
  // Returning before any flag is written means a milestone reached while the service is not ready
  // is sent later, not lost.
  if (seconds < kMilestones[0].seconds || !fireBaseInitDone) return;
  for (const Milestone& m : kMilestones) {
    if (seconds < m.seconds) break;
    // Several milestones can go out in one call. At 950 seconds with only the 300 flag set, those
    // for 600 and 900 are sent and the loop stops at 1200. The flags are stored, so a later run
    // does not repeat them.
    if (readInt(m.key) != 0) continue;
    writeInt(m.key, 1);
    send(m.key, {{m.key, m.key}});
  }
}

void API::LogShow_LevelStart(int currentLevel, int current_gold) {
  // The level is stored and its event sent without waiting for readiness, so GetLevelStart works
  // from the first level on.
  writeInt("LevelStart", currentLevel);
  send("level_start", {{"level", currentLevel}, {"current_gold", current_gold}}, false);
}

void API::LogShow_LevelComplete(int currentLevel, std::string_view timeplayed) {
  writeInt("LevelComplete", currentLevel);
  send("level_end", {{"level", currentLevel}, {"timeplayed", timeplayed}}, false);
}

int API::GetLevelStart() const { return readInt("LevelStart"); }
int API::GetLevelCompleteS() const { return readInt("LevelComplete"); }

void API::Log_ButtonChildWP(std::string_view name, int parentWp, int ChildWp, int count) {
  if (!fireBaseInitDone) return;
  // GetChildWp builds the same key from the same pair; change both together or the callers' counts
  // start again from zero.
  const std::string key = SaveData::Key("ChildWPs", parentWp, ChildWp);
  writeInt(key, count);
  send("ChildWP" + std::string(name), {{"Count", readInt(key)}});
}

void API::Log_ButtonKhac(std::string_view name, int count) {
  if (!fireBaseInitDone) return;
  // The name itself is the store key, so it must differ from the other keys kept there, such as
  // "LevelStart".
  writeInt(name, count);
  send("ChildWP" + std::string(name), {{"Count", readInt(name)}});
}

int API::GetChildWp(int Parent, int child) const { return readInt(SaveData::Key("ChildWPs", Parent, child)); }
int API::GetButtonKhac(std::string_view name) const { return readInt(name); }

void API::LogAdImpression(const nlohmann::json& impression, const nlohmann::json& attributionRecord) {
  send("ad_impression", impression, false);
  if (AnalyticsSink* sink = AnalyticsSink::current()) sink->log("attribution", "ad_revenue", attributionRecord);
}

bool API::snapshot(nlohmann::json& out) const {
  const MaxManager* m = Max.get();
  out["bannerShown"] = m && m->bannerShown();
  out["mrecShown"] = m && m->mrecShown();
  // This is what was last requested, while mrecShown above is the manager's own report, so the two
  // can differ.
  out["ActiveBanner"] = ActiveBanner;
  out["testGame"] = testGame;
  out["fireBaseInitDone"] = fireBaseInitDone;
  out["timeGamePlay"] = timeGamePlay;
  // Starts at about 86400, because awake places dateShowFull a day back.
  out["sinceFullScreen"] = Now() - dateShowFull;
  out["scriptRewards"] = scriptRewards_;
  out["scriptClosed"] = scriptClosed_;
  out["calls"] = {{"ShowBanner", calls_.ShowBanner},   {"HideBanner", calls_.HideBanner},
                  {"ShowMRecAds", calls_.ShowMRecAds}, {"HideMRecAds", calls_.HideMRecAds},
                  {"ShowFull", calls_.ShowFull},       {"ShowVideo", calls_.ShowVideo}};
  return true;
}

}  // namespace bk
