#pragma once
#include "engine/physics/Joint2D.hpp"

namespace bk {

// Welds the body to the connected body (or the world) in their pose at build time. A frequency
// above 0 makes the weld springy.
class FixedJoint2D : public Joint2D {
 public:
  FixedJoint2D() : Joint2D(true) {}
  float frequency() const { return frequency_; }  // hertz, 0 = rigid
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio);
  const char* typeName() const override { return "FixedJoint2D"; }

 protected:
  b2Joint* build(b2World& world, const Ends& ends) override;

 private:
  void apply();
  float reference_ = 0;
  float frequency_ = 0, dampingRatio_ = 0;
};

}  // namespace bk
