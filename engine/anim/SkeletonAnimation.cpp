/*
 * Carries a region's corners, taken at z 0, through the object's local-to-world matrix and queues
 * them as one world quad with the component's sorting layer and order.
 */
#include "engine/anim/SkeletonAnimation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/RenderQueue.hpp"

namespace bk {

Affine SkeletonAnimation::placement() const { return transform().localToWorld(); }

void SkeletonAnimation::drawRegion(RenderQueue& queue, const Sprite& sprite, const Vec2 corners[4], Color c) {
  const Affine& m = transform().localToWorld();
  Vec3 world[4];
  for (int i = 0; i < 4; ++i) world[i] = m.apply({corners[i].x, corners[i].y, 0});
  queue.quad(&sprite, world, nullptr, c, sortingLayer, sortingOrder);
}

}  // namespace bk
