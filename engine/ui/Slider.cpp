/*
 * Keeps one value inside the range and mirrors it in the anchors of the fill and handle. Pointer
 * input becomes a 0..1 fraction, then a value, and takes the same path as setValue, so clamping,
 * visuals and the change event behave alike for code and touch.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bk {

float Slider::clampValue(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  refreshVisuals();
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping: asking for 2 on a 0..1 slider already at 1 raises no event.
  if (value_ != before) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero, so they read as 0. A reversed range works too: from 10 down
  // to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0.f : Mathf::clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) { setValue(Mathf::lerpUnclamped(minValue, maxValue, Mathf::clamp01(n))); }

void Slider::setFillRect(RectTransform* r) {
  fill_ = r;
  refreshVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
  handle_ = r;
  refreshVisuals();
}

void Slider::refreshVisuals() {
  float n = normalizedValue();
  bool h = direction == Direction::LeftToRight;
  if (RectTransform* f = fill_.get()) f->setAnchors({0, 0}, h ? Vec2{n, 1} : Vec2{1, n});
  if (RectTransform* k = handle_.get()) k->setAnchors(h ? Vec2{n, 0} : Vec2{0, n}, h ? Vec2{n, 1} : Vec2{1, n});
}

void Slider::onEnable() { refreshVisuals(); }

void Slider::setFromPointer(Vec2 screen) {
  RectTransform* area = nullptr;
  // The handle's parent is preferred; the fill's is tried when the handle is unset, has no parent
  // or its parent has no rect.
  for (RectTransform* part : {handle_.get(), fill_.get()}) {
    if (area || !part || !part->transform().parent()) continue;
    area = part->transform().parent()->gameObject().getComponent<RectTransform>();
  }
  if (!area) area = gameObject().getComponent<RectTransform>();
  if (!area) return;
  Rect r = area->rect();
  Vec2 p = area->screenToLocal(screen);
  bool h = direction == Direction::LeftToRight;
  float len = h ? r.width : r.height;
  if (len <= 0) return;
  // The rect's origin is subtracted because local points need not start at its edge: with x = -100
  // and width 200, a pointer at -50 gives 50 / 200 = 0.25.
  setNormalizedValue(h ? (p.x - r.x) / len : (p.y - r.y) / len);
}

void Slider::onUiPointerDown(const UiPointerEvent& e) {
  Selectable::onUiPointerDown(e);
  if (isInteractable()) setFromPointer(e.screen);
}

void Slider::onUiPointerDrag(const UiPointerEvent& e) {
  if (isPressed() && isInteractable()) setFromPointer(e.screen);
}

bool Slider::snapshot(nlohmann::json& out) const {
  out = {{"name", gameObject().name()}, {"value", value_}, {"interactable", isInteractable()}};
  return true;
}

}  // namespace bk
