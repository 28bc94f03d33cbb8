#include "game/services/UMPManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/MaxManager.hpp"
#include "game/startup/loadBG.hpp"

namespace bk {

void UMPManager::awake() {
  if (Instance && Instance != this) {
    // Consent is asked once per run: a loading scene entered again goes straight on loading.
    if (!Instance->finished_) Instance->LoadingScence = LoadingScence;
    else if (loadBG* l = LoadingScence.get()) l->InitLoadScene();
    gameObject().setActive(false);
    GameObject::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().runtime().dontDestroyOnLoad(&gameObject());
}

void UMPManager::start() { startSequence(Consent()); }

Sequence UMPManager::Consent() {
  // The consent answer arrives on a later frame; the rest of start-up goes on from there.
  co_await NextFrame();
  Finish();
}

void UMPManager::Finish() {
  finished_ = true;
  if (API* api = API::Instance) {
    if (MaxManager* m = api->Max.get()) m->InitMax();
    if (AdmobManager* a = api->AdmobManager.get()) a->InitAdMob();
  }
  if (loadBG* l = LoadingScence.get()) l->InitLoadScene();
}

bool UMPManager::snapshot(nlohmann::json& out) const {
  out["finished"] = finished_;
  return true;
}

}  // namespace bk
