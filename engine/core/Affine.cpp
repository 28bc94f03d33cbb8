/*
 * Builds, combines and inverts transforms that act on column vectors, so in a product the
 * right-hand one is applied first. Angles come in as degrees and go out wrapped by
 * Mathf::repeatAngle. rotation() and eulerAngles() share one axis order, so a change to the matrix
 * layout in one must be matched in the other.
 */
#include "engine/core/Affine.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"

namespace bk {

Affine Affine::rotation(Vec3 e) {
  // Gives the same matrix as the general formula with x and y at 0, with fewer trig calls.
  if (e.x == 0 && e.y == 0) {
    // The usual 2D case: a turn about z alone.
    float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
    Affine a;
    a.m[0][0] = cz;
    a.m[0][1] = -sz;
    a.m[1][0] = sz;
    a.m[1][1] = cz;
    return a;
  }
  // R = Ry * Rx * Rz: z is applied first, then x, then y.
  float cx = std::cos(e.x * Mathf::Deg2Rad), sx = std::sin(e.x * Mathf::Deg2Rad);
  float cy = std::cos(e.y * Mathf::Deg2Rad), sy = std::sin(e.y * Mathf::Deg2Rad);
  float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
  Affine a;
  a.m[0][0] = cy * cz + sy * sx * sz;
  a.m[0][1] = -cy * sz + sy * sx * cz;
  a.m[0][2] = sy * cx;
  a.m[1][0] = cx * sz;
  a.m[1][1] = cx * cz;
  a.m[1][2] = -sx;
  a.m[2][0] = -sy * cz + cy * sx * sz;
  a.m[2][1] = sy * sz + cy * sx * cz;
  a.m[2][2] = cy * cx;
  return a;
}

Affine Affine::trs(Vec3 p, Vec3 e, Vec3 s) {
  Affine a = rotation(e);
  for (int r = 0; r < 3; ++r) {
    // Scaling columns, not rows, makes the scale act before the rotation.
    a.m[r][0] *= s.x;
    a.m[r][1] *= s.y;
    a.m[r][2] *= s.z;
  }
  a.t = p;
  return a;
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  // The other translation passes through this whole transform: m * o.t + t.
  r.t = apply(o.t);
  return r;
}

Vec3 Affine::apply(Vec3 p) const { return applyVector(p) + t; }

Vec3 Affine::applyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::inverse() const {
  float a = m[0][0], b = m[0][1], c = m[0][2];
  float d = m[1][0], e = m[1][1], f = m[1][2];
  float g = m[2][0], h = m[2][1], i = m[2][2];
  // Cofactors of the first row, reused for the determinant and the inverse's first column.
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Affine r;
  if (std::fabs(det) > 1e-12f) {
    float inv = 1.f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
  } else {
    // Singular (an axis scaled to zero): invert each column's length on its own, which maps
    // points back along the axes that still exist and drops the collapsed one.
    for (int col = 0; col < 3; ++col) {
      Vec3 c3 = column(col);
      float l2 = c3.sqrLength();
      // A column (2, 0, 0) has l2 = 4, so its row becomes (0.5, 0, 0); a collapsed column gives a
      // zero row.
      float k = l2 > 1e-12f ? 1.f / l2 : 0.f;
      r.m[col][0] = c3.x * k;
      r.m[col][1] = c3.y * k;
      r.m[col][2] = c3.z * k;
    }
  }
  // Needs the finished linear part: scale 2 with translation 6 inverts to scale 0.5 with
  // translation -3.
  r.t = -r.applyVector(t);
  return r;
}

// Lengths are never negative, so a scale of -2 reads back as 2.
Vec3 Affine::lossyScale() const { return {column(0).length(), column(1).length(), column(2).length()}; }

Vec3 Affine::eulerAngles() const {
  Vec3 s = lossyScale();
  auto n = [&](int r, int c) {
    float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
    // A collapsed axis borrows the identity's column instead of dividing by zero.
    return k > 1e-8f ? m[r][c] / k : (r == c ? 1.f : 0.f);
  };
  // m[1][2] = -sin(x)
  float sx = Mathf::clamp(-n(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(n(0, 2), n(2, 2));
    z = std::atan2(n(1, 0), n(1, 1));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis, so y takes the whole turn:
    // (90, 50, 20) reads back as (90, 30, 0).
    y = std::atan2(-n(2, 0), n(0, 0));
    z = 0;
  }
  return {Mathf::repeatAngle(x * Mathf::Rad2Deg), Mathf::repeatAngle(y * Mathf::Rad2Deg),
          Mathf::repeatAngle(z * Mathf::Rad2Deg)};
}

}  // namespace bk
