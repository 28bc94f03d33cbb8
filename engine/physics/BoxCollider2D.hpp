#pragma once
#include "engine/physics/Collider2D.hpp"

namespace bk {

// An axis-aligned box in the object's space.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  const char* typeName() const override { return "BoxCollider2D"; }

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace bk
