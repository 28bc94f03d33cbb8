#pragma once
#include "engine/physics/Joint2D.hpp"

namespace bk {

// A motor that drives the body towards an offset from the connected body (or the world): the
// body's position in the connected body's frame and its angle relative to it. Force and torque
// are capped; correction is how much of the error is fixed per step (0..1).
class RelativeJoint2D : public Joint2D {
 public:
  RelativeJoint2D() : Joint2D(false) {}
  float maxForce() const { return maxForce_; }
  void setMaxForce(float force);
  float maxTorque() const { return maxTorque_; }
  void setMaxTorque(float torque);
  float correctionScale() const { return correction_; }
  void setCorrectionScale(float scale);
  Vec2 linearOffset() const { return linearOffset_; }
  void setLinearOffset(Vec2 offset);                      // turns autoConfigureOffset off
  float angularOffset() const { return angularOffset_; }  // degrees
  void setAngularOffset(float degrees);                   // turns autoConfigureOffset off
  bool autoConfigureOffset() const { return autoOffset_; }
  void setAutoConfigureOffset(bool on);
  const char* typeName() const override { return "RelativeJoint2D"; }

 protected:
  b2Joint* build(b2World& world, const Ends& ends) override;

 private:
  void apply();
  float maxForce_ = 10000, maxTorque_ = 10000, correction_ = 0.3f;
  Vec2 linearOffset_;
  float angularOffset_ = 0;
  bool autoOffset_ = true;
};

}  // namespace bk
