/*
 * Keeps the graphic's enabled state in step with on_. Changes to on_ go through
 * setIsOnWithoutNotify, and setIsOn adds the event only for a real change.
 */
#include "engine/ui/Toggle.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace bk {

void Toggle::awake() {
  Selectable::awake();
  showGraphic();
}

// Assigning the field directly would leave the new graphic's visibility unsynchronised until
// showGraphic next runs.
void Toggle::setGraphic(Graphic* g) {
  graphic = g;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  on_ = on;
  showGraphic();
}

void Toggle::setIsOn(bool on) {
  if (on == on_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

bool Toggle::performClick() {
  if (!isInteractable()) return false;
  setIsOn(!on_);
  return true;
}

bool Toggle::snapshot(nlohmann::json& out) const {
  out = {{"name", gameObject().name()}, {"isOn", on_}, {"interactable", isInteractable()}};
  return true;
}

}  // namespace bk
