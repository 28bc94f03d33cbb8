#pragma once
#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

// A 2D affine map [a b x; c d y]: a bone's place in skeleton space.
struct BoneMatrix {
  float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

  // Scale, then rotate (degrees, counter-clockwise), then translate.
  static BoneMatrix trs(float tx, float ty, float degrees, float sx, float sy) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, -sn * sy, sn * sx, cs * sy, tx, ty};
  }
  BoneMatrix operator*(const BoneMatrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  // Direction of the local x axis, in degrees.
  float rotation() const { return std::atan2(c, a) * Mathf::Rad2Deg; }
};

}  // namespace bk
