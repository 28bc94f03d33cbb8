#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

// Short forms for building interface pieces in code: an element placed at its parent's centre
// (or anchored), an image on it, a label, a button with a caption. Buttons are found by their
// object name in scripts (`press NAME`).
struct UiBuild {
  // Anchored and pivoted at the parent's centre, at `pos`, `size` big.
  static RectTransform& element(std::string name, Transform& parent, Vec2 pos, Vec2 size, bool active = true);
  // Anchored and pivoted at `anchor` of the parent (0..1 each way).
  static RectTransform& anchored(std::string name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                                 bool active = true);
  // `sprite` null: a flat colour. `blocks`: the image takes the pointer.
  static Image& image(RectTransform& r, const char* sprite, Color c = Color::white(), bool blocks = false);
  static Text& label(RectTransform& r, std::string_view s, float size, Color c, bool bold = false);
  // A label filling a new child of `r` (inset by `inset` on every side).
  static Text& caption(RectTransform& r, std::string_view s, float size, Color c, bool bold = false, float inset = 0);
  // A button on a rounded face with a bold caption.
  static Button& button(std::string name, Transform& parent, Vec2 pos, Vec2 size, std::string_view text, float fontSize,
                        Color face, Color ink);
};

}  // namespace bk
