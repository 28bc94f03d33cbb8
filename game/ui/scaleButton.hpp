#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// Gives the button on its object a press-in look: 0.9 of its size while held, back on release
// (the control's own scale transition does the work, so a drag-away or a disable restores it too).
class scaleButton : public Component {
 public:
  static constexpr float kPressed = 0.9f;

  void awake() override;
  const char* typeName() const override { return "scaleButton"; }
};

}  // namespace bk
