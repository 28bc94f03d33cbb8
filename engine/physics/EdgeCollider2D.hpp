#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace bk {

// An open line of two-sided segments through `points` (object space). Has no inside: point
// queries never find it, rays and other shapes do.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  const char* typeName() const override { return "EdgeCollider2D"; }

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_;
  mutable std::vector<Vec2> scratch_;
};

}  // namespace bk
