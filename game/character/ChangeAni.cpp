#include "game/character/ChangeAni.hpp"

#include <nlohmann/json.hpp>

#include "game/character/MousePos.hpp"

namespace bk {

void ChangeAni::ActionAtive() {
  ++ativeCalls;
  if (MousePos::Ins) MousePos::Ins->CheckThungRac = true;
}

bool ChangeAni::snapshot(nlohmann::json& out) const {
  out["ativeCalls"] = ativeCalls;
  out["ativeCharCalls"] = ativeCharCalls;
  return true;
}

}  // namespace bk
