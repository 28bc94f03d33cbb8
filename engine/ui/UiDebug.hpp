#pragma once
#include <nlohmann/json.hpp>

namespace bk {

class GameObject;

// Interface state for the headless harness.
class UiDebug {
 public:
  // The buttons and toggles under root (a canvas or any element in one) that are drawn now:
  // {"buttons": [{"name", "interactable", "rect": {"x", "y", "w", "h"}}],
  //  "toggles": [{"name", "interactable", "isOn", "rect"}]}, rects in screen pixels from the top left.
  static nlohmann::json describe(GameObject& root);
};

}  // namespace bk
