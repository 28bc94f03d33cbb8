#pragma once
#include <cstdint>

namespace bk {

// How a key eases into the next one: straight, held until the next key, or a cubic bezier
// from (0,0) to (1,1) through two control points (x of each in [0, 1], so time never runs back).
struct Curve {
  enum class Type : uint8_t { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  static Curve linear() { return {}; }
  static Curve stepped() { return {Type::Stepped}; }
  static Curve bezier(float x1, float y1, float x2, float y2) { return {Type::Bezier, x1, y1, x2, y2}; }

  // Eased fraction for a fraction t in [0, 1] of the way to the next key.
  float apply(float t) const;
};

}  // namespace bk
