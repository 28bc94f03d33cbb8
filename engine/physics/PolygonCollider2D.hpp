#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace bk {

// A polygon through `points` (object space, either winding). Closed: a solid area; a concave
// outline (say, a sprite's) is cut into convex pieces, and an outline that crosses itself falls
// back to its convex hull with one message. Not closed: an open line, as an EdgeCollider2D.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  bool closed() const { return closed_; }
  void setClosed(bool closed);
  // Convex pieces of the outline (object space, without the offset).
  const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }
  const char* typeName() const override { return "PolygonCollider2D"; }

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  void decompose();

  std::vector<Vec2> points_;
  bool closed_ = true;
  std::vector<std::vector<Vec2>> pieces_;
  mutable std::vector<Vec2> scratch_;
};

}  // namespace bk
