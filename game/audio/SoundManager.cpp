/*
 * Keeps the latest sound requests, dropping the oldest beyond 64, and lists them in a snapshot.
 */
#include "game/audio/SoundManager.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void SoundManager::awake() { Ins = this; }

void SoundManager::onDestroy() {
  // An instance that has since taken over Ins stays registered.
  if (Ins == this) Ins = nullptr;
}

void SoundManager::request(const char* name, float v) {
  if (requests_.size() >= 64) requests_.erase(requests_.begin());
  requests_.push_back({name, v});
}

bool SoundManager::snapshot(nlohmann::json& out) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : requests_) list.push_back({{"name", r.name}, {"value", r.value}});
  out["requests"] = std::move(list);
  return true;
}

}  // namespace bk
