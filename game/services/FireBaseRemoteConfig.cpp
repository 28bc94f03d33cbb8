#include "game/services/FireBaseRemoteConfig.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void FireBaseRemoteConfig::RefreshProperties() { ++refreshCount_; }

bool FireBaseRemoteConfig::snapshot(nlohmann::json& out) const {
  out["calls"] = {{"RefreshProperties", refreshCount_}};
  return true;
}

}  // namespace bk
