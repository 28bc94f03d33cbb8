#pragma once
#include "engine/physics/Collider2D.hpp"

namespace bk {

// A circle; under a non-uniform scale the longer axis sets the radius.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  const char* typeName() const override { return "CircleCollider2D"; }

 protected:
  void buildShapes(ShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace bk
