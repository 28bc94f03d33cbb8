/*
 * Lends the canvas's draw context to the skeleton's submission: draw holds it in ctx_ only around
 * submit, and drawRegion scales each region's corners to canvas units and passes them on as a
 * quad.
 */
#include "engine/ui/SkeletonImage.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace bk {

Affine SkeletonImage::placement() const {
  Affine s;
  s.m[0][0] = unitsPerSkeletonUnit;
  s.m[1][1] = unitsPerSkeletonUnit;
  return transform().localToWorld() * s;
}

void SkeletonImage::draw(UiDrawContext& ctx) {
  ctx_ = &ctx;
  submit(ctx.queue());
  ctx_ = nullptr;
}

void SkeletonImage::drawRegion(RenderQueue&, const Sprite& sprite, const Vec2 corners[4], Color c) {
  if (!ctx_) return;
  Vec2 local[4];
  for (int i = 0; i < 4; ++i) local[i] = corners[i] * unitsPerSkeletonUnit;
  ctx_->quad(&sprite, local, nullptr, c);
}

}  // namespace bk
