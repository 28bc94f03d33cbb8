#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// The character controller (taps, grab, knock-out sequence, revive). Until it is built this keeps
// only what the health code asks of it: whether the ragdoll is live (CheckThungRac), how often the
// character was told to stop its activity, and the knock-out and revive it binds to the health.
class MousePos : public Component {
 public:
  static inline MousePos* Ins = nullptr;

  bool CheckThungRac = false;  // the live ragdoll replaced the animated figure
  int statusIdleCalls = 0;
  int knockOuts = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void StatusIdle() { ++statusIdleCalls; }
  // Bound to HpBodyCTL::Die: damage stops until LiveAgain.
  void Die();
  // Full health and damage accepted again (the knock-out panels do this after their reward).
  void LiveAgain();

  const char* typeName() const override { return "MousePos"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
