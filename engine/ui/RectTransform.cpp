/*
 * Turns anchors, pivot and size delta into the Transform's local position, and back. The anchored
 * position isn't stored: it is the local position less offset_, so moving the Transform directly
 * moves it too. Setters ask parentFrame for the parent's size, which can climb as far as the
 * canvas, while applyLayout gets it from its caller. The screen queries build on rect() and the
 * world matrix.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"

namespace bk {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform& RectTransform::create(std::string name, Transform& parent, bool active) {
  GameObject* g = parent.gameObject().scene().createObject(std::move(name), &parent, active);
  return g->addComponent<RectTransform>();
}

// A parent's RectTransform is preferred to its Canvas, and its size() may ask the next parent in
// turn. With neither, the size stays zero and the anchors add nothing.
void RectTransform::parentFrame(Vec2& size, Vec2& pivot) const {
  size = {};
  pivot = {0.5f, 0.5f};
  Transform* p = transform().parent();
  if (!p) return;
  GameObject& pg = p->gameObject();
  if (auto* prt = pg.getComponent<RectTransform>()) {
    size = prt->size();
    pivot = prt->pivot();
  } else if (auto* c = pg.getComponent<Canvas>()) {
    size = c->size();
  }
}

// The own pivot picks a point between the anchors. Parent 800 wide with pivot 0.5, anchors 0 and
// 1, own pivot 0.25: 800 * (0.25 - 0.5) = -200.
Vec2 RectTransform::anchorPoint(Vec2 parentSize, Vec2 parentPivot) const {
  return mul(parentSize, lerp(anchorMin_, anchorMax_, pivot_) - parentPivot);
}

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy() - offset_; }

void RectTransform::relayout(Vec2 anchored) {
  if (gameObject().getComponent<Canvas>()) return;  // the canvas places itself on the screen
  Vec2 ps, pp;
  parentFrame(ps, pp);
  // Stored even if the local position needs no write, because anchoredPosition() subtracts it.
  offset_ = anchorPoint(ps, pp);
  Vec3 lp = transform().localPosition();
  Vec2 want = offset_ + anchored;
  if (!(lp.xy() == want)) transform().setLocalPosition({want, lp.z});
}

Vec2 RectTransform::applyLayout(Vec2 parentSize, Vec2 parentPivot) {
  Vec2 off = anchorPoint(parentSize, parentPivot);
  if (!(off == offset_)) {
    Vec3 lp = transform().localPosition();
    // Must use the old offset_, before it is replaced; a move made straight on the Transform is
    // kept this way.
    Vec2 anchored = lp.xy() - offset_;
    offset_ = off;
    transform().setLocalPosition({off + anchored, lp.z});
  }
  return mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::setAnchorMin(Vec2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  Vec2 a = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  relayout(a);
}

void RectTransform::setPivot(Vec2 v) {
  Vec2 a = anchoredPosition();
  pivot_ = v;
  relayout(a);
}

// No relayout: the anchor point doesn't depend on the size, so the rect grows about its pivot.
void RectTransform::setSizeDelta(Vec2 v) { sizeDelta_ = v; }

void RectTransform::setAnchoredPosition(Vec2 v) { relayout(v); }

void RectTransform::set(Vec2 aMin, Vec2 aMax, Vec2 piv, Vec2 anchored, Vec2 delta) {
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = piv;
  sizeDelta_ = delta;
  relayout(anchored);
}

// Insets of 10 left and 30 right with a centred pivot give an anchored x of 5 - 15 = -10 and a
// width delta of -40.
void RectTransform::stretch(float left, float bottom, float right, float top) {
  // With stretched anchors the anchored position is the pivot's offset from the insets' midpoint.
  Vec2 anchored{left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
  set({0, 0}, {1, 1}, pivot_, anchored, {-(left + right), -(bottom + top)});
}

Vec2 RectTransform::size() const {
  if (auto* c = gameObject().getComponent<Canvas>()) return c->size();
  Vec2 ps, pp;
  parentFrame(ps, pp);
  return mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::setSize(Vec2 s) { sizeDelta_ = sizeDelta_ + (s - size()); }

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::screenCorners(Vec2 out[4]) const {
  Rect r = rect();
  const Affine& w = transform().localToWorld();
  const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  for (int i = 0; i < 4; ++i) out[i] = Canvas::worldToScreen(w.apply({local[i], 0}));
}

Rect RectTransform::screenRect() const {
  Vec2 c[4];
  screenCorners(c);
  // Screen y runs down and the element may be turned, so any corner can be an extreme.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screenToLocal(Vec2 screenPx) const {
  return transform().localToWorld().inverse().apply({Canvas::screenToWorld(screenPx), 0}).xy();
}

bool RectTransform::containsScreenPoint(Vec2 screenPx) const { return rect().contains(screenToLocal(screenPx)); }

}  // namespace bk
