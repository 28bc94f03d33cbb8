#include "game/hud/Tutorial.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void Tutorial::awake() { Ins = this; }

bool Tutorial::snapshot(nlohmann::json& out) const {
  out["armed"] = {armed_[0], armed_[1], armed_[2], armed_[3], armed_[4]};
  out["starts"] = starts_;
  return true;
}

}  // namespace bk
