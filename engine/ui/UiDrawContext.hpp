#pragma once
#include <string_view>

#include "engine/core/Affine.hpp"
#include "engine/core/Color.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/ui/UiNode.hpp"

namespace bk {

struct Sprite;

// What a graphic draws through: the current element's rect and world matrix, the canvas groups'
// alpha and the masks' clip rectangle. Shapes are given in the element's own units and come out
// in screen pixels, clipped to the masks.
class UiDrawContext {
 public:
  explicit UiDrawContext(RenderQueue& queue) : queue_(&queue) {}

  void begin(const UiNode& node);
  const UiNode& node() const { return *node_; }
  const Rect& rect() const { return node_->local; }
  const Affine& world() const { return *world_; }
  float alpha() const { return node_->alpha; }
  Vec2 toScreen(Vec2 local) const;
  // Screen pixels per local unit along the element's x and y axes (canvas and object scale).
  Vec2 pixelScale() const;

  // A quad with corners bottom-left, bottom-right, top-right, top-left; uv = {u0, v0, u1, v1}
  // relative to the sprite (v down), null for the whole sprite.
  void quad(const Sprite* s, const Vec2 local[4], const float uv[4], Color c);
  // A triangle fan around points[0] with a sprite-relative uv per point.
  void fan(const Sprite* s, const Vec2* local, const Vec2* uvs, int count, Color c);
  // Screen text (see RenderQueue::screenText); dropped when its box's centre lies outside the clip.
  void text(std::string_view s, Vec2 topLeftPx, Vec2 boxSizePx, float pixelHeight, Color c, TextAlign align,
            float maxWidth, bool bold);

  RenderQueue& queue() { return *queue_; }

 private:
  // Clips a convex polygon (screen points with uvs) to the clip rect and submits it as a fan.
  void clippedFan(const Sprite* s, const Vec2* pts, const Vec2* uvs, int count, Color c);

  RenderQueue* queue_;
  const UiNode* node_ = nullptr;
  const Affine* world_ = nullptr;
};

}  // namespace bk
