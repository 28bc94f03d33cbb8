/*
 * Clicks from code and clicks from the pointer both end in onClick; only performClick() tests
 * isInteractable() here.
 */
#include "engine/ui/Button.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"

namespace bk {

bool Button::performClick() {
  if (!isInteractable()) return false;
  onClick.invoke();
  return true;
}

bool Button::snapshot(nlohmann::json& out) const {
  out = {{"name", gameObject().name()}, {"interactable", isInteractable()}};
  return true;
}

}  // namespace bk
