/*
 * Assembles interface pieces from objects and components: element or anchored makes the rect,
 * image and label add a graphic to it, and button combines them. The returned references let the
 * caller adjust what was built.
 */
#include "engine/ui/UiBuild.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace bk {

RectTransform& UiBuild::element(std::string name, Transform& parent, Vec2 pos, Vec2 size, bool active) {
  RectTransform& r = RectTransform::create(std::move(name), parent, active);
  r.setSizeDelta(size);
  r.setAnchoredPosition(pos);
  return r;
}

RectTransform& UiBuild::anchored(std::string name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, bool active) {
  RectTransform& r = RectTransform::create(std::move(name), parent, active);
  // One point serves as both anchors and the pivot, so the size stays fixed and pos is measured
  // from that point: anchor {1, 1} with pos {-10, -10} sits 10 units inside the parent's top right
  // corner.
  r.set(anchor, anchor, anchor, pos, size);
  return r;
}

Image& UiBuild::image(RectTransform& r, const char* sprite, Color c, bool blocks) {
  Image& img = r.gameObject().addComponent<Image>();
  if (sprite) img.setSprite(sprite);
  img.color = c;
  img.raycastTarget = blocks;
  return img;
}

Text& UiBuild::label(RectTransform& r, std::string_view s, float size, Color c, bool bold) {
  Text& t = r.gameObject().addComponent<Text>();
  t.setText(s);
  t.fontSize = size;
  t.color = c;
  t.bold = bold;
  // Text wraps by default; a label stays on one line however narrow its rect.
  t.wrap = false;
  return t;
}

Text& UiBuild::caption(RectTransform& r, std::string_view s, float size, Color c, bool bold, float inset) {
  // The text gets its own child, so the inset shrinks its rect without touching r.
  RectTransform& cap = RectTransform::create("Label", r.transform());
  cap.stretch(inset, inset, inset, inset);
  return label(cap, s, size, c, bold);
}

Button& UiBuild::button(std::string name, Transform& parent, Vec2 pos, Vec2 size, std::string_view text, float fontSize,
                        Color face, Color ink) {
  RectTransform& r = element(std::move(name), parent, pos, size);
  image(r, "ui/button", face, true);
  Button& b = r.gameObject().addComponent<Button>();
  b.transition = Selectable::Transition::Scale;
  RectTransform& cap = RectTransform::create("Label", r.transform());
  cap.stretch(0, 8, 0, 0);  // the face sits above the button's lower lip
  Text& t = label(cap, text, fontSize, ink, true);
  // Takes effect only because label turned wrapping off; Text ignores shrinkToFit while wrapping.
  t.shrinkToFit = true;
  return b;
}

}  // namespace bk
