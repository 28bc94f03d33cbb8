/*
 * Runs the mediated ads: interstitials, rewarded videos, banners, MRecs and app-open ads shown on
 * return to the app. InitMax starts the network and requests the first ads; after that OnEvent
 * reacts to what the network reports and requests replacements. A caller's callback is held in
 * _onFullClosed or _onVideoRewarded while its ad is up, then passed to AfterFullScreen, which runs
 * it a frame later and loads the next ad. Two pieces of state hold back app-open ads:
 * notshowOpenAds skips one return, and the API's dateShowFull feeds the capping time.
 */
#include "game/services/MaxManager.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/ServiceConfig.hpp"
#include "game/services/ServiceStore.hpp"

namespace bk {

namespace {

constexpr const char* kMediationType = "mediation";

// A switch that was never stored counts as on, so ads work before any remote settings have
// arrived.
bool switchOn(const char* key) { return ServiceStore::getInt(key, 1) != 0; }

}  // namespace

void MaxManager::useNetwork(AdNetwork* network, const Object* owner) {
  network_.set(network, owner);
  if (AdNetwork* n = network_.get()) n->events.set(this, [this](const AdEvent& e) { OnEvent(e); });
}

// Belongs before InitMax: Load drops a request whose unit id is empty, so ids filled in later
// would miss the first round of loads.
void MaxManager::Configure() {
  const ServiceConfig::Mediation& m = ServiceConfig::get().mediation;
  YOUR_SDK_KEY_HERE = m.sdkKey;
  USER_ID = m.userId;
  bannerAdUnitId = m.banner;
  ad_Full = m.interstitial;
  ad_Video = m.rewarded;
  RewardedInterstitialAdUnitId = m.rewardedInterstitial;
  AppOpenAdUnitId = m.appOpen;
  MRecAdUnitId = m.mrec;
  platformName = m.platform;
  ColorBanner = m.bannerColor;
  AdMRecViewPosition = m.mrecPosition;
}

// Doubles the wait with each failure, with the count clamped to 1 to 6: one failure gives 2
// seconds, three give 8, six or more give 64.
float MaxManager::RetryDelay(int failures) {
  return std::pow(2.f, static_cast<float>(std::min(6, std::max(1, failures))));
}

const std::string& MaxManager::UnitFor(AdFormat f) const {
  switch (f) {
    case AdFormat::Banner:
    case AdFormat::CollapsibleBanner: return bannerAdUnitId;
    case AdFormat::MRec: return MRecAdUnitId;
    case AdFormat::Interstitial: return ad_Full;
    case AdFormat::Rewarded: return ad_Video;
    case AdFormat::AppOpen: return AppOpenAdUnitId;
  }
  // Reached only by a value outside the cases above; the function still has to return a reference
  // to something that lives on.
  return ad_Full;
}

// Requests without a network, before initialization or with an empty unit id are dropped silently,
// and the loads counter leaves them out.
void MaxManager::Load(AdFormat f) {
  AdNetwork* n = network_.get();
  if (!n || !InitAdsComplete || UnitFor(f).empty()) return;
  ++calls_.loads;
  AdRequest r;
  r.format = f;
  r.unitId = UnitFor(f);
  r.position = f == AdFormat::MRec ? AdMRecViewPosition : AdPosition::BottomCenter;
  r.nonPersonalized = nonPersonalized;
  if (f == AdFormat::Banner) {
    r.background = ColorBanner;
    r.adaptive = false;
  }
  n->load(r);
}

void MaxManager::InitMax() {
  ++calls_.InitMax;
  AdNetwork* n = network_.get();
  if (!n) return;
  // The SDK key and user id go to the SDK only; nothing here writes them anywhere.
  n->initialize([self = Ref<MaxManager>(this)] {
    MaxManager* m = self.get();
    if (!m) return;
    // Has to come first, since Load refuses requests while this is false.
    m->InitAdsComplete = true;
    if (m->IsShowFull) m->Load(AdFormat::Interstitial);
    if (m->IsShowVideo) m->Load(AdFormat::Rewarded);
    m->Load(AdFormat::Banner);
    if (m->IsShowMrecAds) m->Load(AdFormat::MRec);
    if (m->IsShowOpenAds) m->Load(AdFormat::AppOpen);
  });
}

// Each call settles its callback one way: stored until the ad closes or fails to display, or run
// immediately when no ad is ready. No remote switch is consulted here, so that check is up to the
// caller.
void MaxManager::ShowInterstitial(std::function<void()> closedCallback) {
  ++calls_.ShowInterstitial;
  AdNetwork* n = network_.get();
  if (n && InitAdsComplete && n->isReady(AdFormat::Interstitial, ad_Full)) {
    _onFullClosed = std::move(closedCallback);
    n->show(AdFormat::Interstitial, ad_Full);
    if (API* a = API::Instance) a->Log_af_inters_available();
    return;
  }
  if (closedCallback) closedCallback();
  _onFullClosed = nullptr;
  Load(AdFormat::Interstitial);
}

// Unlike ShowInterstitial, an unavailable ad does not run the callback, because running it would
// grant a reward for a video nobody watched. The call only requests a video for next time.
void MaxManager::ShowRewardedAd(std::function<void()> rewardedCallback) {
  ++calls_.ShowRewardedAd;
  AdNetwork* n = network_.get();
  if (!n || !InitAdsComplete || !n->isReady(AdFormat::Rewarded, ad_Video)) {
    Load(AdFormat::Rewarded);
    return;
  }
  _onVideoRewarded = std::move(rewardedCallback);
  n->show(AdFormat::Rewarded, ad_Video);
  if (API* a = API::Instance) a->Log_af_rewarded_api_called();
}

void MaxManager::ShowBanner() {
  ++calls_.ShowBanner;
  if (!switchOn("banner_ad_on_off")) return;
  // Records the request even if the network is not initialized yet, so it does not prove that a
  // banner is on screen.
  bannerShown_ = true;
  if (AdNetwork* n = network_.get(); n && InitAdsComplete) n->show(AdFormat::Banner, bannerAdUnitId);
}

// Ignores the remote switch on purpose of order: RefreshProperties stores the switch as off first
// and then calls this to remove the banner.
void MaxManager::HideBanner() {
  ++calls_.HideBanner;
  bannerShown_ = false;
  if (AdNetwork* n = network_.get()) n->hide(AdFormat::Banner, bannerAdUnitId);
}

void MaxManager::ShowMRecAds() {
  ++calls_.ShowMRecAds;
  if (!switchOn("mrec_ad_on_off")) return;
  mrecShown_ = true;
  if (AdNetwork* n = network_.get(); n && InitAdsComplete) n->show(AdFormat::MRec, MRecAdUnitId);
}

void MaxManager::HideMRecAds() {
  ++calls_.HideMRecAds;
  mrecShown_ = false;
  if (AdNetwork* n = network_.get()) n->hide(AdFormat::MRec, MRecAdUnitId);
}

// Only one retry waits at a time, guarded by retryPending_. The flag is cleared before Load, so a
// failure reported during that call can schedule the next retry.
Sequence MaxManager::RetryInterstitial(float delay) {
  retryPending_ = true;
  co_await Realtime(delay);
  retryPending_ = false;
  Load(AdFormat::Interstitial);
}

// Shared by closed interstitials and earned rewards. The callback is held by value because it must
// survive the wait, and the replacement loads a second after it has run.
Sequence MaxManager::AfterFullScreen(std::function<void()> callback, AdFormat next) {
  // The game hears of it one frame after the network's notification.
  co_await NextFrame();
  if (callback) callback();
  // Makes the next return to the app pass without an app-open ad, straight after a full-screen
  // one.
  notshowOpenAds = true;
  co_await Realtime(1);
  Load(next);
}

void MaxManager::OnEvent(const AdEvent& e) {
  using K = AdEvent::Kind;
  API* a = API::Instance;
  // Paid and Clicked are dealt with before the format switch because they are treated alike for
  // all formats.
  if (e.kind == K::Paid) {
    ReportPaid(e);
    return;
  }
  if (e.kind == K::Clicked) {
    // No app-open ad when the player comes back from the advertiser.
    notshowOpenAds = true;
    // The other adapter keeps its own flag, so both are told to skip the coming return.
    if (a)
      if (bk::AdmobManager* admob = a->AdmobManager.get()) admob->IsShowOpenApp = false;
    return;
  }
  switch (e.format) {
    case AdFormat::Interstitial:
      switch (e.kind) {
        // A successful load resets the backoff, so the next failure waits 2 seconds again.
        case K::Loaded: retryAttempt = 0; break;
        case K::LoadFailed:
          ++retryAttempt;
          // A failure that arrives during a pending retry still raises the count, which lengthens
          // the following delay but starts no second timer.
          if (!retryPending_) startSequence(RetryInterstitial(RetryDelay(retryAttempt)));
          if (a) a->Log_af_inters_load_fail();
          break;
        case K::Displayed:
          if (a) a->dateShowFull = API::Now();
          if (a) a->Log_af_inters_displayed();
          break;
        case K::DisplayFailed: {
          // The caller is waiting on this callback: run it once, forget it, then load another.
          auto cb = std::move(_onFullClosed);
          _onFullClosed = nullptr;
          if (cb) cb();
          Load(AdFormat::Interstitial);
          break;
        }
        case K::Closed: {
          // Stamped again at closing, so the capping time in OnAppReturned runs from the end of
          // the ad and not from its start.
          if (a) a->dateShowFull = API::Now();
          auto cb = std::move(_onFullClosed);
          _onFullClosed = nullptr;
          startSequence(AfterFullScreen(std::move(cb), AdFormat::Interstitial));
          break;
        }
        default: break;
      }
      break;
    case AdFormat::Rewarded:
      switch (e.kind) {
        case K::Loaded: retryAttempt_video = 0; break;
        // Videos have no timed retry; the next ShowRewardedAd that finds none ready requests one.
        case K::LoadFailed:
          if (a) a->Log_af_rewarded_fail(e.message);
          break;
        case K::DisplayFailed:
          // A video that could not be displayed earns nothing, so the callback is dropped without
          // being run.
          _onVideoRewarded = nullptr;
          Load(AdFormat::Rewarded);
          break;
        case K::Displayed:
          if (a) a->Log_af_rewarded_displayed();
          break;
        case K::Rewarded: {
          if (a) a->dateShowFull = API::Now();
          if (a) a->Log_af_rewarded_ad_completed();
          // Emptying the member also tells a later Closed event that the reward was given, so it
          // does not treat the video as abandoned and load a second time.
          auto cb = std::move(_onVideoRewarded);
          _onVideoRewarded = nullptr;
          startSequence(AfterFullScreen(std::move(cb), AdFormat::Rewarded));
          break;
        }
        case K::Closed:
          // Abandoned: no reward; the next video loads so the next offer is not empty.
          if (_onVideoRewarded) {
            _onVideoRewarded = nullptr;
            Load(AdFormat::Rewarded);
          }
          break;
        default: break;
      }
      break;
    case AdFormat::MRec:
      if (e.kind == K::Loaded) MRecIsLoaded = true;
      break;
    case AdFormat::AppOpen:
      if (e.kind == K::Closed) {
        // The replacement is requested at once, and the new timestamp below keeps it from
        // appearing until the capping time has passed.
        Load(AdFormat::AppOpen);
        if (a) a->dateShowFull = API::Now();
      } else if (e.kind == K::DisplayFailed) {
        Load(AdFormat::AppOpen);
      }
      break;
    default: break;
  }
}

// Revenue arrives here already in whole currency units and is passed on without scaling.
void MaxManager::ReportPaid(const AdEvent& e) {
  API* a = API::Instance;
  if (!a) return;
  nlohmann::json impression = {{"ad_platform", platformName}, {"ad_source", e.source},
                               {"ad_unit_name", e.unitId},    {"ad_format", adFormatName(e.format)},
                               {"value", e.revenue},          {"currency", "USD"}};
  // The unit is named only in the impression event itself.
  nlohmann::json record = {{"network", e.source},
                           {"mediation", kMediationType},
                           {"revenue", e.revenue},
                           {"currency", "USD"},
                           {"extra",
                            {{"ad_platform", platformName},
                             {"ad_format", adFormatName(e.format)},
                             {"ad_source", e.source},
                             {"value", std::to_string(e.revenue)}}}};
  a->LogAdImpression(impression, record);
}

void MaxManager::onApplicationPause(bool paused) {
  if (!paused) OnAppReturned();
}

void MaxManager::OnAppReturned() {
  // The remote switch gives app-open ads to this adapter only when it is off.
  if (!IsShowOpenAds || ServiceStore::getInt("open_ad_on_off", 1) != 0) return;
  // Used up by a single return: this one is skipped and the next is judged by the capping time
  // alone.
  if (notshowOpenAds) {
    notshowOpenAds = false;
    return;
  }
  API* a = API::Instance;
  // Without an API there is no last-ad time, so a huge value stands for "long ago" and lets the
  // check below pass.
  const double since = a ? API::Now() - a->dateShowFull : 1e9;
  // The gap must be greater than the cap: with the default of 15, exactly 15 is still too soon.
  if (since <= ServiceStore::getInt("open_ad_capping_time", 15)) return;
  AdNetwork* n = network_.get();
  // When nothing is ready the ad is only requested, so it serves a later return and does not pop
  // up in the middle of play.
  if (n && InitAdsComplete && n->isReady(AdFormat::AppOpen, AppOpenAdUnitId))
    n->show(AdFormat::AppOpen, AppOpenAdUnitId);
  else Load(AdFormat::AppOpen);
}

bool MaxManager::snapshot(nlohmann::json& out) const {
  out["InitAdsComplete"] = InitAdsComplete;
  out["MRecIsLoaded"] = MRecIsLoaded;
  out["bannerShown"] = bannerShown_;
  out["mrecShown"] = mrecShown_;
  out["notshowOpenAds"] = notshowOpenAds;
  out["retryAttempt"] = retryAttempt;
  out["retryAttempt_video"] = retryAttempt_video;
  AdNetwork* n = network_.get();
  // Asked of the network at the time of the snapshot, and false when there is no network.
  out["interstitialReady"] = n && n->isReady(AdFormat::Interstitial, ad_Full);
  out["rewardedReady"] = n && n->isReady(AdFormat::Rewarded, ad_Video);
  out["waitingForClose"] = static_cast<bool>(_onFullClosed);
  out["waitingForReward"] = static_cast<bool>(_onVideoRewarded);
  out["calls"] = {{"InitMax", calls_.InitMax},
                  {"ShowInterstitial", calls_.ShowInterstitial},
                  {"ShowRewardedAd", calls_.ShowRewardedAd},
                  {"ShowBanner", calls_.ShowBanner},
                  {"HideBanner", calls_.HideBanner},
                  {"ShowMRecAds", calls_.ShowMRecAds},
                  {"HideMRecAds", calls_.HideMRecAds},
                  {"loads", calls_.loads}};
  return true;
}

}  // namespace bk
