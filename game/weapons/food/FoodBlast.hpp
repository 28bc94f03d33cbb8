#pragma once
#include <vector>

#include "engine/core/Vec2.hpp"

namespace bk {

class Collider2D;

// The soft burst of the watermelon shell and the popcorn box: every collider in the circle that has
// a rigid body is pushed away from the centre by (its position - centre) x force, and every one
// that is a body part takes `damage` (and a blood splash when asked). No part reaction, no muting.
class FoodBlast {
 public:
  // Returns how many body parts were hurt.
  static int Push(Vec2 centre, float radius, float force, float damage, bool blood);

 private:
  static inline std::vector<Collider2D*> scratch_;  // reused: a burst takes nothing from the heap
};

}  // namespace bk
