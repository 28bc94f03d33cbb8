#include "game/services/AppsFlyerManager.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/services/ServiceConfig.hpp"
#include "game/services/ServiceSingleton.hpp"

namespace bk {

void AppsFlyerManager::awake() {
  if (!KeepFirstForTheRun(this, Instance)) return;
  const ServiceConfig::Attribution& c = ServiceConfig::get().attribution;
  devKey = c.devKey;
  appID = c.appId;
  isDebug = c.isDebug;
  getConversionData = c.getConversionData;
}

void AppsFlyerManager::start() {
  // The desktop has no attribution server: the service starts with its keys, counts its revenue
  // records in the event log, and an install here is always organic.
  started_ = !devKey.empty() && !appID.empty();
  if (isDebug) std::printf("attribution: started%s\n", started_ ? "" : " without keys (nothing is attributed)");
  if (started_ && getConversionData) OnConversionData(true);
}

void AppsFlyerManager::OnConversionData(bool ok) {
  ++conversions_;
  std::printf("attribution: conversion data arrived (%s)\n", ok ? "success" : "failure");
}

bool AppsFlyerManager::snapshot(nlohmann::json& out) const {
  out["started"] = started_;
  out["isDebug"] = isDebug;
  out["conversions"] = conversions_;
  return true;
}

}  // namespace bk
