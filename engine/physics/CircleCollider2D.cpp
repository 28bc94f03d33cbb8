/*
 * Emits one circle at the collider's offset and reports radius changes through shapeChanged.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/physics/ShapeBuilder.hpp"

namespace bk {

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeBuilder& out) const { out.circle(offset(), radius_); }

}  // namespace bk
