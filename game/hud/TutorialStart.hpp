#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// The first-knock-out hint. Until its hand pointer exists it keeps the flag and counts the
// request the first knock-out makes.
class TutorialStart : public Component {
 public:
  static inline Instance<TutorialStart> Ins;
  bool isChecks = false;
  int tutorialThreeCalls = 0;

  void awake() override { Ins = this; }
  int anDiCalls = 0;
  void ActionTutorial_Three() { ++tutorialThreeCalls; }
  // Hides the first-weapon hint.
  void AnDi() { ++anDiCalls; }
  const char* typeName() const override { return "TutorialStart"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
