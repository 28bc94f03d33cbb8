#include "game/ui/PanelKit.hpp"

#include <algorithm>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"

namespace bk {

RectTransform& PanelKit::node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, bool active) {
  RectTransform& rt = RectTransform::create(name, parent, active);
  rt.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return rt;
}

Image& PanelKit::image(const std::string& name, Transform& parent, std::string_view sprite, Vec2 pos, Vec2 size,
                       bool blocks) {
  RectTransform& rt = node(name, parent, pos, size);
  auto& img = rt.gameObject().addComponent<Image>();
  if (!sprite.empty()) img.setSprite(sprite);
  img.preserveAspect = !sprite.empty();
  img.raycastTarget = blocks;
  return img;
}

Text& PanelKit::text(const std::string& name, Transform& parent, std::string_view s, float fontSize, uint32_t rgb,
                     Vec2 pos, Vec2 size) {
  RectTransform& rt = node(name, parent, pos, size);
  auto& t = rt.gameObject().addComponent<Text>();
  t.fontSize = fontSize;
  t.bold = true;
  t.wrap = false;
  t.shrinkToFit = true;
  t.color = Color::rgb(rgb);
  t.setText(s);
  return t;
}

Button& PanelKit::button(const std::string& name, Transform& parent, std::string_view face, std::string_view label,
                         Vec2 pos, Vec2 size, std::string_view icon) {
  RectTransform& rt = node(name, parent, pos, size);
  auto& img = rt.gameObject().addComponent<Image>();
  img.setSprite(face);
  auto& b = rt.gameObject().addComponent<Button>();
  b.transition = Selectable::Transition::Scale;
  float iconSide = icon.empty() ? 0.f : size.y * 0.62f;
  if (!icon.empty())
    image("Icon", rt.transform(), icon, {-size.x / 2 + size.y * 0.5f, size.y * 0.04f}, {iconSide, iconSide});
  float left = icon.empty() ? 0.f : size.y * 0.8f;
  text("Label", rt.transform(), label, std::min(size.y * 0.42f, 64.f), 0xFFFFFF, {left / 2, size.y * 0.04f},
       {size.x - left - 36, size.y * 0.8f});
  return b;
}

Text* PanelKit::label(Button& b) {
  for (Transform* c : b.transform().children())
    if (c->gameObject().name() == "Label") return c->gameObject().getComponent<Text>();
  return nullptr;
}

void PanelKit::banner(Transform& parent, std::string_view title, Vec2 pos, float width) {
  const float k = width / 940.f;
  image("Ribbon", parent, "ui/round/ribbon", pos, {width, 200 * k});
  text("Title", parent, title, 84 * k, 0xFFFFFF, {pos.x, pos.y + 16 * k}, {640 * k, 110 * k});
}

Image& PanelKit::card(const std::string& name, Transform& parent, std::string_view title, Vec2 pos, Vec2 size) {
  Image& c = image(name, parent, "ui/round/card", pos, size, true);
  c.preserveAspect = false;
  banner(c.transform(), title, {0, size.y / 2 - 20}, std::min(size.x - 40, 940.f));
  return c;
}

void PanelKit::slide(RectTransform* card, float y, float seconds, std::function<void()> done) {
  if (!card) {
    if (done) done();
    return;
  }
  Tween& t = UiTweens::anchorPos(*card, {0, y}, seconds).setEase(Ease::InOutBack);
  if (done) t.onComplete(std::move(done));
}

Image& PanelKit::dimmer(const std::string& name, Transform& parent, float alpha) {
  RectTransform& rt = RectTransform::create(name, parent);
  rt.stretch();
  auto& img = rt.gameObject().addComponent<Image>();
  img.color = Color::rgb(0x0B0820, alpha);
  img.raycastTarget = true;
  return img;
}

}  // namespace bk
