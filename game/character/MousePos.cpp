#include "game/character/MousePos.hpp"

#include <nlohmann/json.hpp>

#include "game/character/HpBodyCTL.hpp"

namespace bk {

void MousePos::awake() { Ins = this; }

void MousePos::start() { HpBodyCTL::Die = [this] { Die(); }; }

void MousePos::onDestroy() {
  if (Ins != this) return;
  Ins = nullptr;
  HpBodyCTL::Die = nullptr;
}

void MousePos::Die() {
  ++knockOuts;
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->OnAccept = false;
}

void MousePos::LiveAgain() {
  if (HpBodyCTL::healths) HpBodyCTL::healths();
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->OnAccept = true;
}

bool MousePos::snapshot(nlohmann::json& out) const {
  out["CheckThungRac"] = CheckThungRac;
  out["statusIdleCalls"] = statusIdleCalls;
  out["knockOuts"] = knockOuts;
  return true;
}

}  // namespace bk
