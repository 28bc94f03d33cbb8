#include "game/character/AniMouth.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void AniMouth::awake() {
  bound_ = this;
  Ins = this;
  actionSoHai = [this] { SoHai(); };
  actionNormal = [this] { ++normalCalls; };
  actionIdle = [this] { ++idleCalls; };
}

void AniMouth::onDestroy() {
  if (Ins == this) Ins = nullptr;
  if (bound_ != this) return;
  bound_ = nullptr;
  actionSoHai = nullptr;
  actionNormal = nullptr;
  actionIdle = nullptr;
}

bool AniMouth::snapshot(nlohmann::json& out) const {
  out["soHaiCalls"] = soHaiCalls;
  return true;
}

}  // namespace bk
