/*
 * Emits one box at the collider's offset and reports size changes through shapeChanged.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/physics/ShapeBuilder.hpp"

namespace bk {

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeBuilder& out) const { out.box(offset(), size_); }

}  // namespace bk
