#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Rect.hpp"

namespace bk {

class GameObject;

// Interface state for the headless harness.
class UiDebug {
 public:
  // The buttons and toggles under root (a canvas or any element in one) that are drawn now:
  // {"buttons": [{"name", "interactable", "rect": {"x", "y", "w", "h"}}],
  //  "toggles": [{"name", "interactable", "isOn", "rect"}]}, rects in screen pixels from the top left.
  static nlohmann::json describe(GameObject& root);

  // What a player sees as one thing on the interface: a control (button, toggle, slider), a text
  // (where its letters are) or a picture (where it is drawn), clipped to its masks, in screen
  // pixels. Layers that cover the whole screen (dimmers, panel backgrounds) are not controls.
  struct Control {
    GameObject* object = nullptr;
    const char* kind = "";
    Rect rect;
    int order = 0;              // drawing order over every canvas
    bool takesPointer = false;  // a picture that is a raycast target
  };
  // The controls of every enabled canvas, in drawing order.
  static std::vector<Control> controls();

  // A place where the interface does not read: two controls overlap (neither inside the other,
  // nor one resting on a picture drawn under it, nor a picture shading another), a button lies
  // under a see-through picture that takes the pointer in its stead, or a control is partly off
  // the screen.
  struct Fault {
    std::string kind;  // "overlap", "covered" or "offscreen"
    Control a, b;      // b is unused for "offscreen"
  };
  static std::vector<Fault> layoutFaults(const std::vector<Control>& controls);
  // {"faults": [{"kind", "a", "b", "rectA", "rectB"}]}, names as "parent/child".
  static nlohmann::json describeFaults(const std::vector<Fault>& faults);
  static std::string pathOf(const GameObject& g);
};

}  // namespace bk
