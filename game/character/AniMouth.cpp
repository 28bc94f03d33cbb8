#include "game/character/AniMouth.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void AniMouth::awake() {
  bound_ = this;
  actionSoHai = [this] { SoHai(); };
}

void AniMouth::onDestroy() {
  if (bound_ != this) return;
  bound_ = nullptr;
  actionSoHai = nullptr;
}

bool AniMouth::snapshot(nlohmann::json& out) const {
  out["soHaiCalls"] = soHaiCalls;
  return true;
}

}  // namespace bk
