#include "game/services/MaxManager.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void MaxManager::InitMax() {
  ++calls_.InitMax;
  InitAdsComplete = true;
}

void MaxManager::ShowInterstitial(std::function<void()> closedCallback) {
  ++calls_.ShowInterstitial;
  // Nothing is ever loaded, so the caller is never kept waiting.
  if (closedCallback) closedCallback();
}

void MaxManager::ShowBanner() {
  ++calls_.ShowBanner;
  bannerShown_ = true;
}

void MaxManager::HideBanner() {
  ++calls_.HideBanner;
  bannerShown_ = false;
}

void MaxManager::ShowMRecAds() {
  ++calls_.ShowMRecAds;
  mrecShown_ = true;
}

void MaxManager::HideMRecAds() {
  ++calls_.HideMRecAds;
  mrecShown_ = false;
}

bool MaxManager::snapshot(nlohmann::json& out) const {
  out["InitAdsComplete"] = InitAdsComplete;
  out["MRecIsLoaded"] = MRecIsLoaded;
  out["bannerShown"] = bannerShown_;
  out["mrecShown"] = mrecShown_;
  out["calls"] = {{"InitMax", calls_.InitMax},         {"ShowInterstitial", calls_.ShowInterstitial},
                  {"ShowBanner", calls_.ShowBanner},   {"HideBanner", calls_.HideBanner},
                  {"ShowMRecAds", calls_.ShowMRecAds}, {"HideMRecAds", calls_.HideMRecAds}};
  return true;
}

}  // namespace bk
