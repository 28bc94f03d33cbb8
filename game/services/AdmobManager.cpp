#include "game/services/AdmobManager.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void AdmobManager::InitAdMob() {
  ++calls_.InitAdMob;
  InitAdsDone = true;
}

void AdmobManager::ShowOpenAppLoading(std::function<void()> onOpenADS) {
  ++calls_.ShowOpenAppLoading;
  IsShowOpenApp = true;
  // No app-open ad is ever available: the step is over at once.
  if (onOpenADS) onOpenADS();
}

void AdmobManager::ShowFull(std::function<void()> closedCallback) {
  ++calls_.ShowFull;
  if (closedCallback) closedCallback();
}

bool AdmobManager::snapshot(nlohmann::json& out) const {
  out["InitAdsDone"] = InitAdsDone;
  out["IsShowOpenApp"] = IsShowOpenApp;
  out["InterstitialLoaded"] = InterstitialLoaded;
  out["calls"] = {{"InitAdMob", calls_.InitAdMob},
                  {"ShowOpenAppLoading", calls_.ShowOpenAppLoading},
                  {"ShowFull", calls_.ShowFull}};
  return true;
}

}  // namespace bk
