/*
 * Builds panel pieces in layers: node() places a rectangle, image() and text() draw on one, and
 * button(), banner() and card() combine those. Pieces are attached to the given parent, and those
 * returned by reference can be adjusted afterwards. Buttons and ribbons derive their inner layout
 * from the size they are given, so a new size needs no other change.
 */
#include "game/ui/PanelKit.hpp"

#include <algorithm>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "engine/ui/UiTweens.hpp"

namespace bk {

RectTransform& PanelKit::node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, bool active) {
  return UiBuild::element(name, parent, pos, size, active);
}

Image& PanelKit::image(const std::string& name, Transform& parent, std::string_view sprite, Vec2 pos, Vec2 size,
                       bool blocks) {
  // A string_view need not end in a null character, so it is copied before c_str() is taken. An
  // empty name becomes nullptr, meaning no sprite, and then there is no aspect to preserve.
  const std::string s(sprite);
  Image& img = UiBuild::image(node(name, parent, pos, size), s.empty() ? nullptr : s.c_str(), Color::white(), blocks);
  img.preserveAspect = !s.empty();
  return img;
}

Text& PanelKit::text(const std::string& name, Transform& parent, std::string_view s, float fontSize, uint32_t rgb,
                     Vec2 pos, Vec2 size) {
  Text& t = UiBuild::label(node(name, parent, pos, size), s, fontSize, Color::rgb(rgb), true);
  t.shrinkToFit = true;
  return t;
}

Button& PanelKit::button(const std::string& name, Transform& parent, std::string_view face, std::string_view label,
                         Vec2 pos, Vec2 size, std::string_view icon) {
  Image& img = image(name, parent, face, pos, size, true);
  // Undoes the setting image() just made, so the face fills the whole given size.
  img.preserveAspect = false;
  auto& b = img.gameObject().addComponent<Button>();
  b.transition = Selectable::Transition::Scale;
  Transform& t = img.transform();
  float left = 0;
  if (!icon.empty()) {
    // For a 380 x 130 button the icon is 80.6 wide and centred at x = -125, so it ends near -85.
    // The label is then 380 - 104 - 36 = 240 wide around x = 52 and starts at -68, clear of the
    // icon.
    const float side = size.y * 0.62f;
    image("Icon", t, icon, {-size.x / 2 + size.y * 0.5f, size.y * 0.04f}, {side, side});
    left = size.y * 0.8f;
  }
  text("Label", t, label, std::min(size.y * 0.42f, 64.f), 0xFFFFFF, {left / 2, size.y * 0.04f},
       {size.x - left - 36, size.y * 0.8f});
  return b;
}

// Searches the direct children for the name button() gives its text; renaming that child makes
// this return null.
Text* PanelKit::label(Button& b) {
  for (Transform* c : b.transform().children())
    if (c->gameObject().name() == "Label") return c->gameObject().getComponent<Text>();
  return nullptr;
}

void PanelKit::banner(Transform& parent, std::string_view title, Vec2 pos, float width) {
  // A ribbon 940 wide has scale 1; one of 470 is 100 high with its title at size 42.
  const float k = width / 940.f;
  image("Ribbon", parent, "ui/round/ribbon", pos, {width, 200 * k});
  text("Title", parent, title, 84 * k, 0xFFFFFF, {pos.x, pos.y + 16 * k}, {640 * k, 110 * k});
}

Image& PanelKit::card(const std::string& name, Transform& parent, std::string_view title, Vec2 pos, Vec2 size) {
  Image& c = image(name, parent, "ui/round/card", pos, size, true);
  c.preserveAspect = false;
  // The ribbon leaves the card's top corners free for a close button and a caption.
  banner(c.transform(), title, {0, size.y / 2 - 20}, std::min(size.x - 200, 940.f));
  return c;
}

void PanelKit::slide(RectTransform* card, float y, float seconds, std::function<void()> done) {
  if (!card) {
    if (done) done();
    return;
  }
  // InOutBack overshoots at both ends, so the card passes its target before it settles there.
  Tween& t = UiTweens::anchorPos(*card, {0, y}, seconds).setEase(Ease::InOutBack);
  if (done) t.onComplete(std::move(done));
}

Image& PanelKit::dimmer(const std::string& name, Transform& parent, float alpha) {
  RectTransform& rt = RectTransform::create(name, parent);
  rt.stretch();
  return UiBuild::image(rt, nullptr, Color::rgb(0x0B0820, alpha), true);
}

}  // namespace bk
