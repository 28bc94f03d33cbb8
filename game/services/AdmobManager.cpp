/*
 * Drives one ad network: app-open ads, an interstitial, a rewarded video request and a banner with
 * a fallback. Configure supplies unit ids and switches, InitAdMob starts the network, and its
 * completion callback requests the enabled formats. From then on control comes back through
 * OnEvent, which dates a loaded app-open ad, shows loaded banners and hands the callback of a
 * closed or failed ad back to its caller. Between show and that event the callbacks wait in
 * _onOpenADS and _onFullClosed. Returns to the app reach OnForeground, where IsShowOpenApp and the
 * capping time decide whether an ad is due.
 */
#include "game/services/AdmobManager.hpp"

#include <nlohmann/json.hpp>

#include "game/services/API.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/ServiceConfig.hpp"
#include "game/services/ServiceStore.hpp"

namespace bk {

namespace {

const char* formatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
    case AdFormat::CollapsibleBanner:
    case AdFormat::MRec: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "RewardedAd";
    case AdFormat::AppOpen: return "Open_App";
  }
  return "";
}

}  // namespace

// Gives the capping check in OnForeground a starting time before the first pause has recorded one.
void AdmobManager::awake() { dateShowOpenAds = API::Now(); }

void AdmobManager::useNetwork(AdNetwork* network, const Object* owner) {
  network_.set(network, owner);
  if (AdNetwork* n = network_.get()) n->events.set(this, [this](const AdEvent& e) { OnEvent(e); });
}

// Must run before InitAdMob, which uses AdmobOpenAppId as its fallback and whose callback reads
// the ids and switches set here.
void AdmobManager::Configure() {
  const ServiceConfig::Second& s = ServiceConfig::get().second;
  AdmobBannerCollapsibleId = s.bannerCollapsible;
  AdmobBannerId = s.banner;
  AdmobFullId = s.interstitial;
  AdmobVideoId = s.rewarded;
  AdmobOpenAppId = s.appOpen;
  platformName = s.platform;
  IsUseBanner = s.useBanner;
  IsUseFull = s.useFull;
  IsUseVideo = s.useVideo;
  IsUseOpenApp = s.useOpenApp;
  IsUseNative = s.useNative;
  BannerPoss = s.bannerPosition;
}

// Does nothing without a network, before initialization has finished or for an empty unit id, so a
// format left unconfigured is simply not requested.
void AdmobManager::Load(AdFormat f, const std::string& unit) {
  AdNetwork* n = network_.get();
  if (!n || !InitAdsDone || unit.empty()) return;
  AdRequest r;
  r.format = f;
  r.unitId = unit;
  r.position = BannerPoss;
  r.nonPersonalized = nonPersonalized;
  n->load(r);
}

void AdmobManager::InitAdMob() {
  ++calls_.InitAdMob;
  // An id stored by the remote settings wins over the configured one, which stays when the store
  // has none.
  AdmobOpenAppId = ServiceStore::getString("open_ad_id", AdmobOpenAppId);
  InitAdsDone = false;
  AdNetwork* n = network_.get();
  if (!n) return;
  n->initialize([self = Ref<AdmobManager>(this)] {
    AdmobManager* m = self.get();
    if (!m) return;
    // Set before the requests below, because Load refuses them while it is false.
    m->InitAdsDone = true;
    if (m->IsUseBanner) {
      m->ShowCollapsible = true;
      m->Load(AdFormat::CollapsibleBanner, m->AdmobBannerCollapsibleId);
    }
    if (m->IsUseFull) m->Load(AdFormat::Interstitial, m->AdmobFullId);
    if (m->IsUseVideo) m->Load(AdFormat::Rewarded, m->AdmobVideoId);
    if (m->IsUseNative && m->ActionInitNative) {
      // Taken out and cleared before the call, so it runs once even if initialization completes
      // again.
      auto f = std::move(m->ActionInitNative);
      m->ActionInitNative = nullptr;
      f();
    }
    if (m->IsUseOpenApp) {
      // The first return to the app then only arms the flag, unless ShowOpenAppLoading has set it
      // by that time.
      m->IsShowOpenApp = false;
      m->Load(AdFormat::AppOpen, m->AdmobOpenAppId);
      m->listening_ = true;
    }
  });
}

// Readiness alone is not enough, since an ad also ages: one loaded at clock 1000 expires at 1000 +
// 14400 = 15400 and is refused from then on.
bool AdmobManager::AppOpenAvailable() const {
  AdNetwork* n = network_.get();
  return n && n->isReady(AdFormat::AppOpen, AdmobOpenAppId) && API::Now() < appOpenExpireTime;
}

bool AdmobManager::CanShowInterstitial() const {
  AdNetwork* n = network_.get();
  return n && InitAdsDone && n->isReady(AdFormat::Interstitial, AdmobFullId);
}

void AdmobManager::ShowOpenAppLoading(std::function<void()> onOpenADS) {
  ++calls_.ShowOpenAppLoading;
  IsShowOpenApp = true;
  ShowAppOpenAd(std::move(onOpenADS));
}

void AdmobManager::ShowAppOpenAd(std::function<void()> onOpenADS) {
  API* a = API::Instance;
  const bool test = a && a->testGame;
  AdNetwork* n = network_.get();
  if (ServiceStore::getInt("open_ad_on_off", 1) == 1 && !test && n && InitAdsDone &&
      n->isReady(AdFormat::AppOpen, AdmobOpenAppId)) {
    if (AppOpenAvailable()) {
      // Stored before show, so an event raised during that call already finds it.
      _onOpenADS = std::move(onOpenADS);
      if (a)
        if (MaxManager* m = a->Max.get()) m->HideBanner();
      ++calls_.appOpenShown;
      n->show(AdFormat::AppOpen, AdmobOpenAppId);
      return;
    }
    // Loaded but too old to show: finish the step and fetch a fresh one.
    if (onOpenADS) onOpenADS();
    _onOpenADS = nullptr;
    n->destroy(AdFormat::AppOpen, AdmobOpenAppId);
    Load(AdFormat::AppOpen, AdmobOpenAppId);
    return;
  }
  if (onOpenADS) onOpenADS();
}

// Empties the member before calling, so a callback that starts another app-open ad can store a new
// one without losing it.
void AdmobManager::RunOpenCallback() {
  auto cb = std::move(_onOpenADS);
  _onOpenADS = nullptr;
  if (cb) cb();
}

Sequence AdmobManager::AfterAppOpen() {
  co_await Realtime(0.3f);
  if (API* a = API::Instance) a->ShowBanner();
  RunOpenCallback();
}

// The callback runs at once when the switch is off or no ad is ready; only the second case also
// requests an ad for a later call.
void AdmobManager::ShowFull(std::function<void()> closedCallback) {
  ++calls_.ShowFull;
  if (ServiceStore::getInt("inter_ad_on_off", 1) == 0) {
    if (closedCallback) closedCallback();
    return;
  }
  if (CanShowInterstitial()) {
    _onFullClosed = std::move(closedCallback);
    network_->show(AdFormat::Interstitial, AdmobFullId);
    return;
  }
  if (closedCallback) closedCallback();
  Load(AdFormat::Interstitial, AdmobFullId);
}

// The callback is taken by value so that the coroutine owns it across the one-frame wait.
Sequence AdmobManager::AfterInterstitial(std::function<void()> callback) {
  co_await NextFrame();
  if (callback) callback();
}

void AdmobManager::OnEvent(const AdEvent& e) {
  using K = AdEvent::Kind;
  // Handled ahead of the format switch, so revenue is reported even for formats that have no case
  // there.
  if (e.kind == K::Paid) {
    ReportPaid(e);
    return;
  }
  switch (e.format) {
    case AdFormat::AppOpen:
      if (e.kind == K::Loaded) appOpenExpireTime = API::Now() + APPOPEN_TIMEOUT;
      else if (e.kind == K::Closed) {
        Load(AdFormat::AppOpen, AdmobOpenAppId);
        startSequence(AfterAppOpen());
      } else if (e.kind == K::DisplayFailed) {
        // The loading scene waits on this callback: run it once, forget it, then load another.
        RunOpenCallback();
        Load(AdFormat::AppOpen, AdmobOpenAppId);
      } else if (e.kind == K::Clicked) {
        IsShowOpenApp = false;
      }
      break;
    case AdFormat::Interstitial:
      if (e.kind == K::Closed) {
        auto cb = std::move(_onFullClosed);
        _onFullClosed = nullptr;
        startSequence(AfterInterstitial(std::move(cb)));
      } else if (e.kind == K::DisplayFailed) {
        auto cb = std::move(_onFullClosed);
        _onFullClosed = nullptr;
        if (cb) cb();
        Load(AdFormat::Interstitial, AdmobFullId);
      } else if (e.kind == K::Clicked) {
        IsShowOpenApp = false;
      }
      break;
    case AdFormat::CollapsibleBanner:
    case AdFormat::Banner:
      if (e.kind == K::Loaded) {
        // Either banner format can arrive here, so the event's own format tells which of the two
        // is now in use.
        ShowCollapsible = e.format == AdFormat::CollapsibleBanner;
        if (ServiceStore::getInt("banner_ad_on_off", 1) != 0) {
          bannerShown_ = true;
          network_->show(e.format, e.unitId);
        }
      } else if (e.kind == K::LoadFailed && e.format == AdFormat::CollapsibleBanner) {
        network_->hide(AdFormat::CollapsibleBanner, AdmobBannerCollapsibleId);
        ShowCollapsible = false;
        Load(AdFormat::Banner, AdmobBannerId);
      } else if (e.kind == K::Clicked) {
        if (API* a = API::Instance)
          if (MaxManager* m = a->Max.get()) m->notshowOpenAds = true;
      }
      break;
    default: break;
  }
}

void AdmobManager::ReportPaid(const AdEvent& e) {
  API* a = API::Instance;
  if (!a) return;
  // The network counts in millionths: 2500 micros become 0.0025, and std::to_string writes that as
  // "0.002500" in the extra block.
  const double value = static_cast<double>(e.revenueMicros) / 1000000.0;
  const char* format = formatName(e.format);
  nlohmann::json impression = {
      {"ad_platform", platformName}, {"value", value}, {"currency", "USD"}, {"ad_format", format}};
  nlohmann::json record = {
      {"network", platformName},
      {"currency", "USD"},
      {"revenue", value},
      {"extra", {{"ad_platform", platformName}, {"ad_format", format}, {"value", std::to_string(value)}}}};
  a->LogAdImpression(impression, record);
}

void AdmobManager::onApplicationPause(bool paused) {
  if (paused) {
    dateShowOpenAds = API::Now();
    return;
  }
  if (listening_) OnForeground();
}

void AdmobManager::OnForeground() {
  if (!IsShowOpenApp) {
    // One return is skipped: the first after start, or the one after a click on an ad.
    IsShowOpenApp = true;
    return;
  }
  // The absence must exceed the cap: with the default of 30, being away for exactly 30 shows
  // nothing.
  if (API::Now() - dateShowOpenAds <= ServiceStore::getInt("open_ad_capping_time", 30)) return;
  // ShowAppOpenAd also runs this callback when it shows no ad, so the MRec request does not depend
  // on one having appeared.
  ShowAppOpenAd([] {
    if (API* a = API::Instance; a && a->ActiveBanner) a->ShowMRecAds();
  });
}

bool AdmobManager::snapshot(nlohmann::json& out) const {
  out["InitAdsDone"] = InitAdsDone;
  out["IsShowOpenApp"] = IsShowOpenApp;
  out["ShowCollapsible"] = ShowCollapsible;
  out["bannerShown"] = bannerShown_;
  out["InterstitialLoaded"] = CanShowInterstitial();
  out["appOpenAvailable"] = AppOpenAvailable();
  // Stays true after the ad closes until AfterAppOpen has waited its 0.3 seconds and run the
  // callback.
  out["waitingForAppOpen"] = static_cast<bool>(_onOpenADS);
  out["calls"] = {{"InitAdMob", calls_.InitAdMob},
                  {"ShowOpenAppLoading", calls_.ShowOpenAppLoading},
                  {"ShowFull", calls_.ShowFull},
                  {"appOpenShown", calls_.appOpenShown}};
  return true;
}

}  // namespace bk
