/*
 * Gates device buzzes behind one switch, which awake() turns on again, and reports that switch
 * beside the platform layer's own snapshot.
 */
#include "game/feedback/VibrationScreen.hpp"

#include <nlohmann/json.hpp>

#include "engine/platform/Vibration.hpp"

namespace bk {

void VibrationScreen::awake() {
  Ins = this;
  onVibration = true;
}

void VibrationScreen::ActionVibration(int ms) {
  if (!onVibration) return;
  Vibration::vibrate(ms, 1.f);
}

bool VibrationScreen::snapshot(nlohmann::json& out) const {
  out["onVibration"] = onVibration;
  out["pulses"] = Vibration::snapshot();
  return true;
}

}  // namespace bk
