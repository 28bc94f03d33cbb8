/*
 * Sets the Selectable on its own object to shrink when pressed; without one it does nothing.
 */
#include "game/ui/scaleButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"

namespace bk {

void scaleButton::awake() {
  if (Selectable* s = gameObject().getComponent<Selectable>()) {
    s->transition = Selectable::Transition::Scale;
    s->pressedScale = kPressed;
  }
}

}  // namespace bk
