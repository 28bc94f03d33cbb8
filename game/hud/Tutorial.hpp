#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// The first-run hint timers. Until the tutorial's hand pointer exists this only keeps which hints
// are armed, so the play loop's start and stop calls can be checked.
class Tutorial : public Component {
 public:
  static inline Instance<Tutorial> Ins;
  bool isTutorial_One = false;
  // Hints a chosen weapon arms, and the held-touch hint.
  bool isTutorial_Two = false, isTutorial_Three = false, isTutorial_Four = false, isTutorial_Fire = false;
  bool isImpactHold = false;
  bool pointerHintShown = true;

  void awake() override;

  void StartTutorial_One() { armed_[0] = true; }
  void StartTutorial_Two() { armed_[1] = true; }
  void StartTutorial_Three() { armed_[2] = true; }
  void StartTutorial_Four() { armed_[3] = true; }
  void StartTutorial_Fire() { armed_[4] = true; }
  void StopTutorial_One() { armed_[0] = false; }
  void StopTutorial_Two() { armed_[1] = false; }
  void StopTutorial_Three() { armed_[2] = false; }
  void StopTutorial_Four() { armed_[3] = false; }
  void StopTutorial_Fire() { armed_[4] = false; }

  // Shows or hides the hand pointer hint.
  void ActiveChild(bool on) { pointerHintShown = on; }

  int starts() const { return starts_; }
  void countStart() { ++starts_; }
  const char* typeName() const override { return "Tutorial"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool armed_[5] = {false, false, false, false, false};
  int starts_ = 0;
};

}  // namespace bk
