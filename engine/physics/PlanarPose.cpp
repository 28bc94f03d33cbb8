#include "engine/physics/PlanarPose.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace bk {

PlanarPose PlanarPose::of(const Transform& t) {
  const Affine& w = t.localToWorld();
  float a = w.m[0][0], b = w.m[0][1], c = w.m[1][0], d = w.m[1][1];
  PlanarPose p;
  p.position = {w.t.x, w.t.y};
  if (a * a + c * c > 1e-12f) p.angle = std::atan2(c, a);
  else if (b * b + d * d > 1e-12f)  // x axis seen edge-on: take the angle from the y axis
    p.angle = std::atan2(-b, d);
  float cs = std::cos(p.angle), sn = std::sin(p.angle);
  p.linear[0][0] = cs * a + sn * c;
  p.linear[0][1] = cs * b + sn * d;
  p.linear[1][0] = -sn * a + cs * c;
  p.linear[1][1] = -sn * b + cs * d;
  // Local z turns the projected x axis the other way when the chain above (parents and the
  // x/y Euler angles, but not the object's own scale) mirrors the plane.
  Vec3 ls = t.localScale();
  bool mirrored = (a * d - b * c) < 0;
  bool ownMirror = ls.x * ls.y < 0;
  p.turnSign = (mirrored != ownMirror) ? -1.f : 1.f;
  return p;
}

}  // namespace bk
