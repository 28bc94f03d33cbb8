#pragma once
#include "engine/core/Vec2.hpp"

namespace bk {

class Transform;

// A transform's world pose as the physics sees it: a position and an angle in the xy plane, plus
// the linear part (scale, mirroring, tilt) left once that angle is taken out. Bodies carry the
// position and angle; shapes carry the linear part.
struct PlanarPose {
  Vec2 position;
  float angle = 0;                        // radians: direction of the projected local x axis
  float linear[2][2] = {{1, 0}, {0, 1}};  // projected world matrix = rotation(angle) * linear
  // +1 or -1: how a turn of the local z Euler angle turns `angle` (-1 under one mirror).
  float turnSign = 1;

  static PlanarPose of(const Transform& t);
};

}  // namespace bk
