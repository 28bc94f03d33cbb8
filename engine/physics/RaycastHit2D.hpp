#pragma once
#include "engine/core/Vec2.hpp"

namespace bk {

class Collider2D;

// What a ray or line query found. Empty (no collider) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          // world
  Vec2 normal;         // surface normal at the point; -direction when the ray started inside
  float fraction = 0;  // along the tested length, 0..1
  float distance = 0;  // from the origin, world units

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace bk
