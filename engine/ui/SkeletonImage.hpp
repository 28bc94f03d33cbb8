#pragma once
#include "engine/anim/SkeletonPlayer.hpp"

namespace bk {

class UiDrawContext;

// A skeleton on an interface element, drawn by the canvas in hierarchy order like an image: what
// comes later in the hierarchy is drawn over it, and canvas groups fade it and rect masks clip it.
// Skeleton space sits at the element's pivot, y up, one skeleton unit being `unitsPerSkeletonUnit`
// canvas units (100: the art's own pixel size at the 1080 reference height). It takes no pointer.
class SkeletonImage final : public SkeletonPlayer {
 public:
  float unitsPerSkeletonUnit = 100.f;

  // Called by the canvas when it reaches the element.
  void draw(UiDrawContext& ctx);

  const char* typeName() const override { return "SkeletonImage"; }

 protected:
  Affine placement() const override;
  bool drawnByRenderSystem() const override { return false; }
  void drawRegion(RenderQueue& queue, const Sprite& sprite, const Vec2 corners[4], Color c) override;

 private:
  UiDrawContext* ctx_ = nullptr;
};

}  // namespace bk
