/*
 * Maps a value to the handle's anchors within its parent, the track, and maps pointer positions
 * back to a value. The handle's start travels over 1 - size_ of the track, so both directions use
 * that factor.
 */
#include "engine/ui/Scrollbar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bk {

void Scrollbar::setValueWithoutNotify(float v) {
  value_ = Mathf::clamp01(v);
  refreshVisuals();
}

void Scrollbar::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping, so pushing past an end that is already reached doesn't notify.
  if (value_ != before) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float s) {
  size_ = Mathf::clamp01(s);
  refreshVisuals();
}

void Scrollbar::setHandleRect(RectTransform* r) {
  handle_ = r;
  refreshVisuals();
}

void Scrollbar::refreshVisuals() {
  RectTransform* h = handle_.get();
  if (!h) return;
  // Value 0.5 and size 0.2 give a start of 0.4, so the handle spans 0.4 to 0.6.
  float start = value_ * (1 - size_);
  if (direction == Direction::LeftToRight) h->setAnchors({start, 0}, {start + size_, 1});
  else h->setAnchors({0, start}, {1, start + size_});
}

void Scrollbar::onEnable() { refreshVisuals(); }

// The fraction may fall outside 0..1, which setValue clamps, and is written only on success.
bool Scrollbar::pointerOnTrack(Vec2 screen, float& fraction) const {
  RectTransform* h = handle_.get();
  if (!h || !h->transform().parent()) return false;
  auto* track = h->transform().parent()->gameObject().getComponent<RectTransform>();
  if (!track) return false;
  Rect r = track->rect();
  Vec2 p = track->screenToLocal(screen);
  bool lr = direction == Direction::LeftToRight;
  float len = lr ? r.width : r.height;
  if (len <= 0) return false;
  fraction = lr ? (p.x - r.x) / len : (p.y - r.y) / len;
  return true;
}

void Scrollbar::onUiPointerDown(const UiPointerEvent& e) {
  // Has to run first: it sets the pressed state that dragging requires.
  Selectable::onUiPointerDown(e);
  float f;
  if (!isInteractable() || !pointerOnTrack(e.screen, f)) return;
  float start = value_ * (1 - size_);
  if (f < start || f > start + size_) {
    // On the track: centre the handle under the pointer, then drag from its middle.
    grab_ = size_ * 0.5f;
    if (size_ < 1) setValue((f - grab_) / (1 - size_));
  } else {
    // Keeps the grabbed spot under the pointer, so the handle doesn't jump when the drag begins.
    grab_ = f - start;
  }
}

void Scrollbar::onUiPointerDrag(const UiPointerEvent& e) {
  float f;
  // A full-size handle has no room to travel, and 1 - size_ would divide by zero.
  if (!isPressed() || !isInteractable() || size_ >= 1 || !pointerOnTrack(e.screen, f)) return;
  setValue((f - grab_) / (1 - size_));
}

}  // namespace bk
