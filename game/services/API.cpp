#include "game/services/API.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/services/MaxManager.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

void API::awake() {
  if (Instance && Instance != this) {
    // The loading scene was entered again: the first controller stays, with its state.
    gameObject().setActive(false);
    GameObject::destroy(&gameObject());
    return;
  }
  Instance = this;
  gameObject().scene().runtime().dontDestroyOnLoad(&gameObject());
  if (MaxManager* m = Max.get()) {
    m->IsShowBanner = m->IsShowFull = m->IsShowVideo = m->IsShowOpenAds = m->IsShowMrecAds = !testGame;
  }
}

void API::ShowBanner() {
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
  MaxManager* m = Max.get();
  if (testGame || !m) {
    if (closedCallback) closedCallback();
    return;
  }
  m->ShowInterstitial(std::move(closedCallback));
}

int API::GetButtonKhac(std::string_view key) const {
  KeyValueStore* kv = KeyValueStore::current();
  return kv ? kv->getInt(key) : 0;
}

void API::Log_ButtonKhac(std::string_view key, int count) {
  if (KeyValueStore* kv = KeyValueStore::current()) kv->setInt(key, count);
}

int API::GetChildWp(int idParent, int idChild) const {
  KeyValueStore* kv = KeyValueStore::current();
  return kv ? kv->getInt(SaveData::Key("ButtonChildWP", idParent, idChild)) : 0;
}

void API::Log_ButtonChildWP(std::string_view, int idParent, int idChild, int count) {
  if (KeyValueStore* kv = KeyValueStore::current())
    kv->setInt(SaveData::Key("ButtonChildWP", idParent, idChild), count);
}

bool API::snapshot(nlohmann::json& out) const {
  const MaxManager* m = Max.get();
  out["bannerShown"] = m && m->bannerShown();
  out["mrecShown"] = m && m->mrecShown();
  out["ActiveBanner"] = ActiveBanner;
  out["testGame"] = testGame;
  out["calls"] = {{"ShowBanner", calls_.ShowBanner},
                  {"HideBanner", calls_.HideBanner},
                  {"ShowMRecAds", calls_.ShowMRecAds},
                  {"HideMRecAds", calls_.HideMRecAds},
                  {"ShowFull", calls_.ShowFull}};
  return true;
}

}  // namespace bk
