#include "engine/anim/SkeletonGraphic.hpp"

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/RenderQueue.hpp"

namespace bk {

Vec2 SkeletonGraphic::toScreen(Vec3 canvas) const {
  if (canvasToScreen) return canvasToScreen(canvas);
  float k = Screen::interfaceScale();
  return {canvas.x * k, canvas.y * k};
}

Affine SkeletonGraphic::placement() const {
  // Skeleton y is up, canvas y is down: flip it while scaling into canvas units.
  Affine s;
  s.m[0][0] = unitsPerSkeletonUnit;
  s.m[1][1] = -unitsPerSkeletonUnit;
  return transform().localToWorld() * s;
}

void SkeletonGraphic::drawRegion(RenderQueue& queue, const Sprite& sprite, const Vec2 corners[4], Color c) {
  Affine m = placement();
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = toScreen(m.apply({corners[i].x, corners[i].y, 0}));
  queue.screenQuad(&sprite, px, nullptr, c);
}

}  // namespace bk
