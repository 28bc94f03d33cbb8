#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiPointerHandler.hpp"

namespace bk {

class RectTransform;
class Scrollbar;

// Drags a content rect inside its parent (the viewport; give it a RectMask to clip) horizontally
// and/or vertically, keeping the content over the viewport, with inertia after the release.
// With paging the content snaps after a release to the nearest page, moving snapFraction of the
// remaining distance each frame. Runs on unscaled time, so menus scroll while the game is paused.
// Presses on buttons inside the content that start to drag come here.
class ScrollRect : public Component, public UiPointerHandler {
 public:
  bool horizontal = true, vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after a second
  bool paging = false;
  Vec2 pageSize;  // canvas units per page; 0 on an axis = the viewport's size
  float snapFraction = 0.3f;
  // With paging, a release faster than this (canvas units per second) turns at least one page
  // in the swipe's direction; 0 = pages only by distance.
  float flickSpeed = 0;

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* r) { content_ = r; }
  void setHorizontalScrollbar(Scrollbar* s);
  void setVerticalScrollbar(Scrollbar* s);

  // 0 = the content's left edge at the viewport's left, 1 = its right edge at the right.
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float n);
  // 0 = bottom, 1 = top.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float n);

  // Pages along the first scrolling axis (horizontal when both).
  int pageCount() const;
  int currentPage() const;
  void goToPage(int page, bool instant = false);

  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }
  bool isSnapping() const { return snapping_; }
  void stopMovement();

  void onUiPointerDown(const UiPointerEvent& e) override;
  void onUiPointerDrag(const UiPointerEvent& e) override;
  void onUiPointerUp(const UiPointerEvent& e) override;
  void update() override;
  void onDisable() override;
  const char* typeName() const override { return "ScrollRect"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  // Scroll offsets: how far the content has moved from its rest place, per axis (x: left edges
  // aligned, y: top edges aligned), and how far it can move.
  struct Frame {
    RectTransform* content = nullptr;
    Rect contentRect, viewRect;  // content: its own units; view: the viewport's (the content's parent)
    Vec2 scale{1, 1};            // the content's
    Vec2 offset, range, contentSize;
  };
  bool frame(Frame& f) const;
  // Writes the axes asked for, each clamped to its range.
  void setOffset(const Frame& f, Vec2 offset, bool x, bool y);
  float pageLength(const Frame& f, int axis) const;
  int pageAxis() const { return horizontal ? 0 : 1; }
  int nearestPage(const Frame& f, int axis, float offset) const;
  int lastPage(const Frame& f, int axis) const;
  void syncScrollbars(const Frame& f);

  Ref<RectTransform> content_;
  Ref<Scrollbar> hBar_, vBar_;
  Vec2 velocity_, pressOffset_, pressLocal_, lastOffset_, snapTarget_;
  int pressPage_[2] = {0, 0};
  bool dragging_ = false, snapping_ = false;
};

}  // namespace bk
