#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/ui/Rect.hpp"

namespace bk {

// The layout of an interface element inside its parent's rect, in canvas units. The anchors mark
// fractions of the parent's rect; the pivot (a fraction of the element's own rect) is the element's
// origin; anchoredPosition places the pivot relative to the anchor point; sizeDelta is the size
// beyond what the anchors span. The element's Transform local position always holds the pivot's
// place in the parent, so transform tweens, scale and z rotation work as on any object (about the
// pivot). With centred anchors in a parent with a centred pivot the local position equals the
// anchored position.
class RectTransform final : public Component {
 public:
  // A new active element under parent (a canvas or another element).
  static RectTransform& create(std::string name, Transform& parent, bool active = true);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;

  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  // Everything at once.
  void set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
  // Anchors at the parent's corners, so the element covers the parent less the insets.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rect's size in canvas units (before this object's scale).
  Vec2 size() const;
  // Changes sizeDelta so that the rect has this size.
  void setSize(Vec2 size);
  // The rect in the element's own units, the pivot at the origin.
  Rect rect() const;

  // Screen pixels (origin top left) of the rect's corners: bottom-left, bottom-right, top-right, top-left.
  void screenCorners(Vec2 out[4]) const;
  // The screen rectangle around the corners.
  Rect screenRect() const;
  // A screen point in the element's own units.
  Vec2 screenToLocal(Vec2 screenPx) const;
  bool containsScreenPoint(Vec2 screenPx) const;

  // For the canvas walk: places the element in a parent rect of that size and pivot; returns the
  // element's size.
  Vec2 applyLayout(Vec2 parentSize, Vec2 parentPivot);

  const char* typeName() const override { return "RectTransform"; }

 private:
  // The parent rect's size and pivot; zero size when there is no parent element.
  void parentFrame(Vec2& size, Vec2& pivot) const;
  Vec2 anchorPoint(Vec2 parentSize, Vec2 parentPivot) const;
  // Re-places the element after an anchor, pivot or parent change, keeping the anchored position.
  void relayout(Vec2 anchored);

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The anchor point (relative to the parent's pivot) that the local position was last written for.
  Vec2 offset_;
};

}  // namespace bk
