#pragma once
#include "engine/anim/SkeletonPlayer.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// A skeleton on the interface canvas, drawn after the world in screen space. The object's
// transform is read in canvas units (the 1920x1080 reference, scaled as the canvas is), origin at
// the top left, y down, so a canvas point c lands on pixel c * Screen::interfaceScale(). A skeleton
// unit is `unitsPerSkeletonUnit` canvas units (100 by default, the SVG art's own pixel size at the
// reference height) and the skeleton's y axis is turned to point up on screen.
//
// An interface that lays things out some other way sets `canvasToScreen` to its own mapping from
// a canvas point to a window pixel.
class SkeletonGraphic : public SkeletonPlayer {
 public:
  float unitsPerSkeletonUnit = 100.f;
  Vec2 (*canvasToScreen)(Vec3 canvas) = nullptr;

  // Window pixel of a canvas point through canvasToScreen or the reference scale.
  Vec2 toScreen(Vec3 canvas) const;

  const char* typeName() const override { return "SkeletonGraphic"; }

 protected:
  Affine placement() const override;
  void drawRegion(RenderQueue& queue, const Sprite& sprite, const Vec2 corners[4], Color c) override;
};

}  // namespace bk
