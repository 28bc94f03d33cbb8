/*
 * Settles the consent answer before ads start and loading goes on. awake stores an answer from the
 * command line and applies it, Consent shows the form and waits if one is needed, and Finish
 * starts the ad managers and calls LoadingScence. The stored answer is the shared state:
 * GiveAnswer writes it and Apply passes it to analytics and both ad managers. When no form can be
 * shown the answer may stay unknown; ads are then not started, but loading still continues.
 */
#include "game/services/UMPManager.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/services/AnalyticsSink.hpp"
#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/ServiceConfig.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServiceStore.hpp"

namespace bk {

int UMPManager::StoredAnswer() { return ServiceStore::getInt(kConsentKey, Unknown); }

void UMPManager::awake() {
  if (Instance && Instance != this) {
    // Consent is asked once per run: a loading scene entered again goes straight on loading.
    if (!Instance->finished_) Instance->LoadingScence = LoadingScence;
    else LoadingScence();
    gameObject().setActive(false);
    GameObject::destroy(&gameObject());
    return;
  }
  Instance = this;
  TestUMP = ServiceConfig::get().consent.TestUMP;
  gameObject().scene().runtime().dontDestroyOnLoad(&gameObject());
  // An answer given on the command line stands from the first frame; until the player answers,
  // analytics collects nothing.
  switch (ServiceSettings::current().consent) {
    case ServiceSettings::Consent::Accept: ServiceStore::setInt(kConsentKey, Granted); break;
    case ServiceSettings::Consent::Decline: ServiceStore::setInt(kConsentKey, Declined); break;
    case ServiceSettings::Consent::Ask: break;
  }
  Apply();
}

void UMPManager::start() { startSequence(Consent()); }

Sequence UMPManager::Consent() {
  // A stored answer skips the form unless TestUMP is set, and an answer from the command line
  // skips it even then.
  if (ServiceSettings::current().consent == ServiceSettings::Consent::Ask && (StoredAnswer() == Unknown || TestUMP) &&
      ShowConsentForm) {
    // Set before the form opens, so that an answer given during the call clears the flag and is
    // not overwritten, which would leave the wait below without an end.
    waiting_ = formShown_ = true;
    ShowConsentForm();
    co_await Until([this] { return !waiting_; });
  }
  // The answer arrives on the main thread; start-up goes on one frame later.
  co_await NextFrame();
  Finish();
}

void UMPManager::GiveAnswer(bool granted) {
  ServiceStore::setInt(kConsentKey, granted ? Granted : Declined);
  waiting_ = false;
  formShown_ = false;
  Apply();
  if (auto d = std::move(dismissed_)) {
    // A moved-from function has an unspecified state, so it is emptied explicitly. Doing this
    // before the call lets the callback open the form again and store a new one.
    dismissed_ = nullptr;
    d();
  }
}

void UMPManager::ShowPrivacyOptionsForm(std::function<void()> dismissed) {
  std::printf("Showing privacy options form.\n");
  if (!ShowConsentForm) {
    std::fprintf(stderr, "Error showing privacy options form with error: no consent form in this scene\n");
    if (dismissed) dismissed();
    return;
  }
  // Kept until GiveAnswer runs it, once, after the new answer has been applied.
  dismissed_ = std::move(dismissed);
  formShown_ = true;
  ShowConsentForm();
}

bool UMPManager::PrivacyOptionsRequired() const { return StoredAnswer() != Unknown; }

// A declined answer also allows ads; they are then requested as non-personalized.
bool UMPManager::CanRequestAds() const { return StoredAnswer() != Unknown; }

void UMPManager::Apply() {
  // An unknown answer counts as not granted, so analytics stays off and ads non-personalized until
  // the player agrees.
  const bool granted = StoredAnswer() == Granted;
  if (AnalyticsSink* sink = AnalyticsSink::current()) sink->setConsent(granted);
  if (API* api = API::Instance) {
    if (MaxManager* m = api->Max.get()) m->nonPersonalized = !granted;
    if (AdmobManager* a = api->AdmobManager.get()) a->nonPersonalized = !granted;
  }
}

void UMPManager::Finish() {
  finished_ = true;
  // Applied again because API may not have existed at awake, and before the managers start, so
  // they begin with the right nonPersonalized value.
  Apply();
  if (CanRequestAds()) {
    if (API* api = API::Instance) {
      if (MaxManager* m = api->Max.get()) m->InitMax();
      if (AdmobManager* a = api->AdmobManager.get()) a->InitAdMob();
    }
  }
  LoadingScence();
}

bool UMPManager::snapshot(nlohmann::json& out) const {
  out["finished"] = finished_;
  out["formShown"] = formShown_;
  const int a = StoredAnswer();
  out["answer"] = a == Granted ? "granted" : (a == Declined ? "declined" : "unknown");
  return true;
}

}  // namespace bk
