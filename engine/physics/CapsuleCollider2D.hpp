#pragma once
#include "engine/physics/Collider2D.hpp"

namespace bk {

// A box with round ends, built from two circles and a box. `size` is the full extent; a capsule
// no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  enum class Direction { Vertical, Horizontal };
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Direction direction() const { return direction_; }
  void setDirection(Direction d);
  const char* typeName() const override { return "CapsuleCollider2D"; }

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  Vec2 size_{0.5f, 1.f};
  Direction direction_ = Direction::Vertical;
};

}  // namespace bk
