#include "engine/anim/Curve.hpp"

#include <cmath>

namespace bk {

namespace {
// One coordinate of the cubic bezier with end points 0 and 1.
float bezierAxis(float p1, float p2, float s) {
  float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
float bezierSlope(float p1, float p2, float s) {
  float u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

float Curve::apply(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return type == Type::Stepped ? 0 : 1;
  switch (type) {
    case Type::Linear: return t;
    case Type::Stepped: return 0;
    case Type::Bezier: break;
  }
  // Solve x(s) = t for the curve parameter: Newton first, bisection if it stalls on a flat spot.
  float s = t;
  for (int i = 0; i < 6; ++i) {
    float err = bezierAxis(cx1, cx2, s) - t;
    if (std::fabs(err) < 1e-6f) return bezierAxis(cy1, cy2, s);
    float d = bezierSlope(cx1, cx2, s);
    if (std::fabs(d) < 1e-6f) break;
    s -= err / d;
    if (s < 0 || s > 1) break;
  }
  float lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 24; ++i) {
    s = 0.5f * (lo + hi);
    if (bezierAxis(cx1, cx2, s) < t) lo = s;
    else hi = s;
  }
  return bezierAxis(cy1, cy2, s);
}

}  // namespace bk
