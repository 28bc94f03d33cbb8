#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// Buzzes the device for a number of milliseconds unless the player switched vibration off.
// The switch is not stored: every launch starts with vibration on.
class VibrationScreen : public Component {
 public:
  static inline Instance<VibrationScreen> Ins;
  bool onVibration = true;

  void awake() override;
  // Vibrates for ms milliseconds at amplitude 1, cancelling one in progress; nothing when off.
  void ActionVibration(int ms);
  const char* typeName() const override { return "VibrationScreen"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
