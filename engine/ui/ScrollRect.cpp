/*
 * Scrolls by measuring the content against its viewport afresh in frame(), working in offsets from
 * the top left rest place, and writing the result back through setOffset as a local position.
 * Pointer events set the drag state and, on release, choose between a page snap, coasting and a
 * stop. update() then tracks the drag's speed or moves the content, with dragging ahead of
 * snapping and snapping ahead of coasting. Scrollbars are brought into line last, from a new
 * measurement.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"

namespace bk {

namespace {
float& axisOf(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }
// Close enough to the page to stop snapping, canvas units.
constexpr float kSnapDone = 0.5f;
}  // namespace

// Fails without content or without a RectTransform on its parent, and callers then do nothing or
// return a default. Success guarantees that parent chain, so the pointer handlers follow it
// unchecked.
bool ScrollRect::frame(Frame& f) const {
  RectTransform* c = content_.get();
  if (!c) return false;
  Transform* p = c->transform().parent();
  RectTransform* vp = p ? p->gameObject().getComponent<RectTransform>() : nullptr;
  if (!vp) return false;
  f.content = c;
  f.contentRect = c->rect();
  f.viewRect = vp->rect();
  Vec3 lp = c->transform().localPosition(), sc = c->transform().localScale();
  f.scale = {std::fabs(sc.x), std::fabs(sc.y)};
  f.contentSize = {f.contentRect.width * f.scale.x, f.contentRect.height * f.scale.y};
  float minX = lp.x + f.contentRect.x * f.scale.x;
  float minY = lp.y + f.contentRect.y * f.scale.y;
  f.range = {std::max(0.f, f.contentSize.x - f.viewRect.width), std::max(0.f, f.contentSize.y - f.viewRect.height)};
  // For y, the content's bottom is compared with where it lies when the tops meet. View top at
  // 200, content 1000 tall: rest bottom is -800, so a bottom at -500 means an offset of 300.
  f.offset = {f.viewRect.x - minX, minY - (f.viewRect.yMax() - f.contentSize.y)};
  return true;
}

// Solves frame()'s offset formulas for the local position. Content smaller than the view has a
// range of 0 and is pinned to the left or top edge. The Frame isn't updated, so measure again
// before using its offset.
void ScrollRect::setOffset(const Frame& f, Vec2 o, bool x, bool y) {
  Transform& t = f.content->transform();
  Vec3 lp = t.localPosition();
  if (x) lp.x = f.viewRect.x - Mathf::clamp(o.x, 0, f.range.x) - f.contentRect.x * f.scale.x;
  if (y) lp.y = f.viewRect.yMax() - f.contentSize.y + Mathf::clamp(o.y, 0, f.range.y) - f.contentRect.y * f.scale.y;
  if (!(lp == t.localPosition())) t.setLocalPosition(lp);
}

float ScrollRect::horizontalNormalizedPosition() const {
  Frame f;
  if (!frame(f) || f.range.x <= 0) return 0;
  return Mathf::clamp01(f.offset.x / f.range.x);
}

void ScrollRect::setHorizontalNormalizedPosition(float n) {
  Frame f;
  if (!frame(f)) return;
  setOffset(f, {Mathf::clamp01(n) * f.range.x, f.offset.y}, true, false);
}

// Offsets grow downwards from the top, hence the 1 - here; with nothing to scroll the answer is 1,
// the top.
float ScrollRect::verticalNormalizedPosition() const {
  Frame f;
  if (!frame(f) || f.range.y <= 0) return 1;
  return 1 - Mathf::clamp01(f.offset.y / f.range.y);
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
  Frame f;
  if (!frame(f)) return;
  setOffset(f, {f.offset.x, (1 - Mathf::clamp01(n)) * f.range.y}, false, true);
}

float ScrollRect::pageLength(const Frame& f, int axis) const {
  float len = axisOf(pageSize, axis);
  return len > 0 ? len : axisOf(f.viewRect.size(), axis);
}

// Returns an index, not a count: a range of 600 with pages of 400 gives ceil(1.5) = 2, for pages
// at 0, 400 and 600. The small subtraction keeps rounding noise from adding a page.
int ScrollRect::lastPage(const Frame& f, int axis) const {
  float len = pageLength(f, axis);
  // A last page shorter than a page still counts (it ends at the content's end).
  return len > 0 ? std::max(0, static_cast<int>(std::ceil(axisOf(f.range, axis) / len - 1e-3f))) : 0;
}

// With a range of 600 and pages of 400, offset 520 lies 120 past page 1 but 80 before page 2,
// which sits at 600, so page 2 wins. A tie goes to the lower page.
int ScrollRect::nearestPage(const Frame& f, int axis, float offset) const {
  float len = pageLength(f, axis);
  if (len <= 0) return 0;
  float range = axisOf(f.range, axis);
  offset = Mathf::clamp(offset, 0, range);
  int last = lastPage(f, axis);
  int below = std::clamp(static_cast<int>(offset / len), 0, last);
  int above = std::min(below + 1, last);
  // The last page may be short, so compare where the two pages actually sit.
  float atBelow = std::min(below * len, range), atAbove = std::min(above * len, range);
  return offset - atBelow <= atAbove - offset ? below : above;
}

int ScrollRect::pageCount() const {
  Frame f;
  if (!frame(f)) return 0;
  return lastPage(f, pageAxis()) + 1;
}

int ScrollRect::currentPage() const {
  Frame f;
  if (!frame(f)) return 0;
  return nearestPage(f, pageAxis(), axisOf(f.offset, pageAxis()));
}

void ScrollRect::goToPage(int page, bool instant) {
  Frame f;
  if (!frame(f)) return;
  int a = pageAxis();
  page = std::clamp(page, 0, lastPage(f, a));
  Vec2 target = f.offset;
  axisOf(target, a) = std::min(static_cast<float>(page) * pageLength(f, a), axisOf(f.range, a));
  // Cleared so that no old speed carries on as coasting once the page is reached.
  velocity_ = {};
  if (instant) {
    setOffset(f, target, a == 0, a == 1);
    snapping_ = false;
  } else {
    snapTarget_ = target;
    snapping_ = true;
  }
}

void ScrollRect::stopMovement() {
  velocity_ = {};
  snapping_ = false;
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
  hBar_ = s;
  if (!s) return;
  // The listener goes through a Ref and does nothing when that is null, rather than relying on a
  // raw pointer.
  s->onValueChanged.addListener([self = Ref<ScrollRect>(this)](float v) {
    if (ScrollRect* r = self.get()) r->setHorizontalNormalizedPosition(v);
  });
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
  vBar_ = s;
  if (!s) return;
  s->onValueChanged.addListener([self = Ref<ScrollRect>(this)](float v) {
    if (ScrollRect* r = self.get()) r->setVerticalNormalizedPosition(v);
  });
}

void ScrollRect::onUiPointerDown(const UiPointerEvent& e) {
  Frame f;
  if (!frame(f)) return;
  dragging_ = true;
  snapping_ = false;
  velocity_ = {};
  pressOffset_ = lastOffset_ = f.offset;
  // Measured in the viewport's units, because the content's own units move along with the drag.
  pressLocal_ = f.content->transform().parent()->gameObject().getComponent<RectTransform>()->screenToLocal(e.screen);
  pressPage_[0] = nearestPage(f, 0, f.offset.x);
  pressPage_[1] = nearestPage(f, 1, f.offset.y);
}

void ScrollRect::onUiPointerDrag(const UiPointerEvent& e) {
  Frame f;
  if (!dragging_ || !frame(f)) return;
  Vec2 local = f.content->transform().parent()->gameObject().getComponent<RectTransform>()->screenToLocal(e.screen);
  // Taken from the press, not from the last event, so clamping at an end adds up no error: the
  // content moves again once the pointer is back in range.
  Vec2 d = local - pressLocal_;
  // Content follows the pointer: right drags the offset back towards the start, up drags it on.
  setOffset(f, {pressOffset_.x - d.x, pressOffset_.y + d.y}, horizontal, vertical);
}

void ScrollRect::onUiPointerUp(const UiPointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  Frame f;
  if (!frame(f)) return;
  if (paging) {
    // Starts from the current offset, so an axis that doesn't scroll keeps its place.
    snapTarget_ = f.offset;
    for (int a = 0; a < 2; ++a) {
      if (!(a == 0 ? horizontal : vertical)) continue;
      int page = nearestPage(f, a, axisOf(f.offset, a));
      float v = axisOf(velocity_, a);
      // A flick turns a page only if the distance hasn't already done so. Pressed on page 1 at 400
      // and released fast at 440, the nearest page is still 1, so the positive speed makes it 2.
      if (flickSpeed > 0 && std::fabs(v) > flickSpeed && page == pressPage_[a]) page += v > 0 ? 1 : -1;
      page = std::clamp(page, 0, lastPage(f, a));
      axisOf(snapTarget_, a) = std::min(static_cast<float>(page) * pageLength(f, a), axisOf(f.range, a));
    }
    snapping_ = true;
    velocity_ = {};
  } else if (!inertia) {
    velocity_ = {};
  }
}

void ScrollRect::update() {
  bool coasting = inertia && (velocity_.x != 0 || velocity_.y != 0);
  if (!dragging_ && !snapping_ && !coasting && !hBar_ && !vBar_) return;  // at rest, nothing to follow
  // The cap keeps one long frame from throwing the content far.
  float dt = std::min(Time::unscaledDeltaTime(), 0.1f);
  Frame f;
  if (!frame(f)) return;
  if (dragging_) {
    if (dt > 0) {
      Vec2 now = (f.offset - lastOffset_) / dt;
      // Smooths out uneven pointer steps. Holding still feeds in zeros, so the speed fades and a
      // release after a pause hardly coasts.
      velocity_ = Vec2::lerp(velocity_, now, std::min(1.f, dt * 10));
    }
    lastOffset_ = f.offset;
  } else if (snapping_) {
    Vec2 o = f.offset;
    bool done = true;
    for (int a = 0; a < 2; ++a) {
      if (!(a == 0 ? horizontal : vertical)) continue;
      float& v = axisOf(o, a);
      float target = axisOf(snapTarget_, a);
      v += (target - v) * snapFraction;
      if (std::fabs(target - v) < kSnapDone) v = target;
      else done = false;
    }
    setOffset(f, o, horizontal, vertical);
    snapping_ = !done;
  } else if (coasting) {
    Vec2 o = f.offset;
    // Makes the decay independent of frame rate: 0.135 at 60 frames a second keeps about 0.967 per
    // frame, which is 0.135 after a second.
    float keep = std::pow(decelerationRate, dt);
    for (int a = 0; a < 2; ++a) {
      float& v = axisOf(velocity_, a);
      if (!(a == 0 ? horizontal : vertical)) {
        v = 0;
        continue;
      }
      float& p = axisOf(o, a);
      p += v * dt;
      v *= keep;
      float hi = axisOf(f.range, a);
      if (p < 0 || p > hi) p = Mathf::clamp(p, 0, hi), v = 0;  // hit the end
      // The decay alone would never quite reach zero; this cut-off lets update() go back to its
      // early return.
      if (std::fabs(v) < 1) v = 0;
    }
    setOffset(f, o, horizontal, vertical);
  }
  if (hBar_ || vBar_) {
    // The content may just have moved, so the first Frame's offset is stale.
    Frame now;
    if (frame(now)) syncScrollbars(now);
  }
}

// Values are set without notifying, or the bars' listeners would write the position back to the
// content.
void ScrollRect::syncScrollbars(const Frame& f) {
  if (Scrollbar* h = hBar_.get()) {
    h->setSize(f.contentSize.x > 0 ? Mathf::clamp01(f.viewRect.width / f.contentSize.x) : 1.f);
    h->setValueWithoutNotify(f.range.x > 0 ? f.offset.x / f.range.x : 0.f);
  }
  if (Scrollbar* v = vBar_.get()) {
    v->setSize(f.contentSize.y > 0 ? Mathf::clamp01(f.viewRect.height / f.contentSize.y) : 1.f);
    v->setValueWithoutNotify(f.range.y > 0 ? 1 - f.offset.y / f.range.y : 1.f);
  }
}

void ScrollRect::onDisable() {
  dragging_ = false;
  stopMovement();
}

bool ScrollRect::snapshot(nlohmann::json& out) const {
  out = {{"name", gameObject().name()},
         {"horizontalNormalizedPosition", horizontalNormalizedPosition()},
         {"verticalNormalizedPosition", verticalNormalizedPosition()},
         {"page", currentPage()}};
  return true;
}

}  // namespace bk
