#include "game/character/AniMouth.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void AniMouth::awake() {
  bound_ = this;
  Ins = this;
  actionSoHai.set(this, [this] { SoHai(); });
  actionNormal.set(this, [this] { ++normalCalls; });
  actionIdle.set(this, [this] { ++idleCalls; });
}

void AniMouth::onDestroy() {
  if (bound_ != this) return;
  bound_ = nullptr;
}

bool AniMouth::snapshot(nlohmann::json& out) const {
  out["soHaiCalls"] = soHaiCalls;
  return true;
}

}  // namespace bk
