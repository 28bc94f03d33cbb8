#pragma once
#include <cstdint>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/ui/UiPointerHandler.hpp"

namespace bk {

class Graphic;

// Base of the controls: the interactable flag and the look of the pressed and disabled states.
// A control that cannot be used still takes the pointer (it blocks what lies below) but does
// nothing with it. The look follows a press at once and everything else (interactable, canvas
// groups) when the canvas draws the control, so an idle control costs nothing per frame.
class Selectable : public Component, public UiPointerHandler {
 public:
  enum class Transition : uint8_t { None, ColorTint, Scale };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.7f, 0.7f, 0.7f, 1};  // also applied with the scale transition
  float pressedScale = 0.92f;
  // Gets the tint; the graphic on the same object unless set.
  Ref<Graphic> targetGraphic;

  // Interactable, enabled, active, and no canvas group above says otherwise.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // A programmatic click; false when the control does not click or cannot be used now.
  virtual bool performClick() { return false; }

  void onUiPointerDown(const UiPointerEvent& e) override;
  void onUiPointerUp(const UiPointerEvent& e) override;
  bool handlesDrag() const override { return false; }

  void awake() override;
  void start() override;
  void onDisable() override;
  const char* typeName() const override { return "Selectable"; }

  // Tints the target graphic for the pressed, disabled or normal state.
  void applyLook();

 protected:
  // A press and release on the element while it could be used.
  virtual void onClicked() {}
  void setPressed(bool on);

 private:
  bool pressed_ = false;
  bool scaled_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace bk
