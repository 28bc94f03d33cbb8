#include "engine/physics/CapsuleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeBuilder.hpp"

namespace bk {

void CapsuleCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void CapsuleCollider2D::setDirection(Direction d) {
  direction_ = d;
  shapeChanged();
}

void CapsuleCollider2D::buildShapes(ShapeBuilder& out) const {
  Vec2 s = out.axisScale();
  bool vertical = direction_ == Direction::Vertical;
  // Work along the long axis: across is the width, along the length (both in body units).
  float across = std::fabs(vertical ? size_.x * s.x : size_.y * s.y);
  float along = std::fabs(vertical ? size_.y * s.y : size_.x * s.x);
  float alongScale = vertical ? s.y : s.x;
  float r = across * 0.5f;
  float half = std::max(0.f, along * 0.5f - r);
  if (half <= 0 || alongScale <= 0) {
    out.circleInBodyUnits(offset(), r);
    return;
  }
  float h = half / alongScale;  // back in collider units
  Vec2 axis = vertical ? Vec2{0, h} : Vec2{h, 0};
  out.circleInBodyUnits(offset() + axis, r);
  out.circleInBodyUnits(offset() - axis, r);
  Vec2 boxSize = vertical ? Vec2{size_.x, 2 * h} : Vec2{2 * h, size_.y};
  out.box(offset(), boxSize);
}

}  // namespace bk
