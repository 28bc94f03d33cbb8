#include "game/hud/TutorialStart.hpp"

#include <nlohmann/json.hpp>

namespace bk {

bool TutorialStart::snapshot(nlohmann::json& out) const {
  out["isChecks"] = isChecks;
  out["tutorialThreeCalls"] = tutorialThreeCalls;
  return true;
}

}  // namespace bk
