#pragma once
#include "engine/core/Vec3.hpp"

namespace bk {

// A 3x3 linear part plus a translation: the world pose of a transform. Sprites are drawn with the
// full 3D rotation projected orthographically, so 180 degrees about x or y mirrors them.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  static Affine identity() { return {}; }
  // Scale, then rotate about z, then x, then y (Euler degrees), then translate.
  static Affine trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
  static Affine rotation(Vec3 eulerDegrees);

  Affine operator*(const Affine& o) const;
  Vec3 apply(Vec3 p) const;        // point
  Vec3 applyVector(Vec3 v) const;  // direction, no translation
  Vec3 column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
  // Inverse that tolerates a zero scale on an axis (the axis collapses instead of producing NaN).
  Affine inverse() const;
  // Euler angles (z, x, y order as in trs) of the rotation part with the scale divided out.
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
};

}  // namespace bk
