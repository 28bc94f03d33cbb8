/*
 * Tracks a press from pointer down to up, shows it by scale or tint, and reports a click when the
 * release is inside and the control still interactable. Visible changes go through setPressed,
 * which ends in applyLook.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace bk {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::chainInteractable(gameObject());
}

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

// Again at start, for a graphic added after the control.
void Selectable::start() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::onUiPointerDown(const UiPointerEvent&) {
  if (isInteractable()) setPressed(true);
}

void Selectable::onUiPointerUp(const UiPointerEvent& e) {
  // Saved first, because setPressed clears it.
  bool was = pressed_;
  setPressed(false);
  if (was && e.inside && isInteractable()) onClicked();
}

void Selectable::setPressed(bool on) {
  // A repeated press would otherwise save the already scaled size as restScale_.
  if (pressed_ == on) return;
  pressed_ = on;
  if (transition == Transition::Scale) {
    Transform& t = transform();
    if (on) {
      restScale_ = t.localScale();
      t.setLocalScale(restScale_ * pressedScale);
      scaled_ = true;
    } else if (scaled_) {
      t.setLocalScale(restScale_);
      scaled_ = false;
    }
  }
  applyLook();
}

void Selectable::applyLook() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition == Transition::None) return;
  // Disabled wins over pressed, and applies to the Scale transition too.
  if (!isInteractable()) g->tint = disabledColor;
  else if (pressed_ && transition == Transition::ColorTint) g->tint = pressedColor;
  else g->tint = Color::white();
}

void Selectable::onDisable() {
  setPressed(false);
  // Comes after setPressed, whose applyLook may have left the disabled colour.
  if (Graphic* g = targetGraphic.get(); g && transition != Transition::None) g->tint = Color::white();
}

}  // namespace bk
