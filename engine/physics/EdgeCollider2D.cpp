/*
 * Adds the collider's offset to the stored points and emits them as one open polyline; replacing
 * the points reports a shape change.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include "engine/physics/ShapeBuilder.hpp"

namespace bk {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeBuilder& out) const {
  scratch_.clear();
  for (Vec2 p : points_) scratch_.push_back(p + offset());
  out.polyline(scratch_.data(), static_cast<int>(scratch_.size()), false);
}

}  // namespace bk
