#pragma once
#include "engine/physics/Joint2D.hpp"

namespace bk {

// Pulls the anchor towards a world target with a capped spring force (a mouse joint). It has no
// connected body. With autoConfigureTarget the target starts at the anchor when the joint is built.
class TargetJoint2D : public Joint2D {
 public:
  TargetJoint2D() : Joint2D(false) {}
  Vec2 target() const { return target_; }
  void setTarget(Vec2 target);  // turns autoConfigureTarget off
  bool autoConfigureTarget() const { return autoTarget_; }
  void setAutoConfigureTarget(bool on);
  float maxForce() const { return maxForce_; }
  void setMaxForce(float force);
  float frequency() const { return frequency_; }
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio);
  const char* typeName() const override { return "TargetJoint2D"; }

 protected:
  b2Joint* build(b2World& world, const Ends& ends) override;

 private:
  void apply();
  Vec2 target_;
  bool autoTarget_ = true;
  float maxForce_ = 1000, frequency_ = 5, dampingRatio_ = 1;
};

}  // namespace bk
