#pragma once
#include "engine/anim/SkeletonPlayer.hpp"

namespace bk {

// A skeleton in the world: skeleton units are world units, placed by the object's transform
// (a 180 degree turn about y mirrors it). Each slot is one quad at the component's sorting layer
// and order, in slot order.
class SkeletonAnimation : public SkeletonPlayer {
 public:
  const char* typeName() const override { return "SkeletonAnimation"; }

 protected:
  Affine placement() const override;
  void drawRegion(RenderQueue& queue, const Sprite& sprite, const Vec2 corners[4], Color c) override;
};

}  // namespace bk
