#pragma once
#include "engine/core/Vec2.hpp"

namespace bk {

class GameObject;

// A pointer event on an interface element.
struct UiPointerEvent {
  Vec2 screen;                // pixels, origin top left
  Vec2 pressScreen;           // where the press began
  Vec2 delta;                 // movement since the previous event of this press, pixels
  GameObject* hit = nullptr;  // topmost raycast target under the pointer, null when none
  bool inside = false;        // up: the pointer is still over the pressed element (a click)
};

// Implemented by components that take presses on their element: the controls, and panels that want
// raw presses. The event system sends a press to every enabled handler on the first object, from the
// element under the pointer up through its parents, that has one.
class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  virtual void onUiPointerDown(const UiPointerEvent&) {}
  virtual void onUiPointerDrag(const UiPointerEvent&) {}
  // Also sent (inside = false) when the press is taken over by a dragging parent.
  virtual void onUiPointerUp(const UiPointerEvent&) {}
  // Buttons say no: a press on them that starts to drag moves to the nearest parent that takes
  // drags (a scroll view), so lists of buttons still scroll.
  virtual bool handlesDrag() const { return true; }
};

}  // namespace bk
