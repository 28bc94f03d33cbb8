#include "game/character/ChangeAni.hpp"

#include <nlohmann/json.hpp>

namespace bk {

bool ChangeAni::snapshot(nlohmann::json& out) const {
  out["ativeCalls"] = ativeCalls;
  out["ativeCharCalls"] = ativeCharCalls;
  return true;
}

}  // namespace bk
