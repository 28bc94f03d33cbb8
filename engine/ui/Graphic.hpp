#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace bk {

class RectTransform;
class UiDrawContext;

// Something the canvas draws on an element: an image or a text. A raycast target takes the
// pointer (and keeps it from the world) wherever its rect is, even when its colour is fully
// transparent, so an invisible image works as a blocker.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Drawn to be overlapped (rays turning behind a prize, sparkles, glows): the interface's layout
  // check does not count it as something a player reads.
  bool decoration = false;
  // Multiplied into the colour when drawing; the controls use it for their pressed and disabled looks,
  // so colour tweens on `color` keep working.
  Color tint = Color::white();

  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
  RectTransform* rectTransform() const;

  virtual void draw(UiDrawContext& ctx) = 0;
  // Whether a point in the element's own units hits the graphic.
  virtual bool hitTest(Vec2 local, const Rect& rect) const { return rect.contains(local); }

  const char* typeName() const override { return "Graphic"; }
};

}  // namespace bk
