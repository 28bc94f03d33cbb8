#pragma once
#include "engine/physics/Joint2D.hpp"

namespace bk {

// Lets the body turn about the anchor relative to the connected body (or the world), with an
// optional motor and angle limits. Angles in degrees, relative to the pose at build time.
class HingeJoint2D : public Joint2D {
 public:
  HingeJoint2D() : Joint2D(true) {}
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  void setMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMaxMotorTorque(float torque);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  float lowerAngle() const { return lower_; }
  float upperAngle() const { return upper_; }
  void setLimits(float lowerDegrees, float upperDegrees);
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second
  const char* typeName() const override { return "HingeJoint2D"; }

 protected:
  b2Joint* build(b2World& world, const Ends& ends) override;

 private:
  void apply();
  float reference_ = 0;  // radians, measured at the first build after enable
  bool useMotor_ = false, useLimits_ = false;
  float motorSpeed_ = 0, maxMotorTorque_ = 10000, lower_ = 0, upper_ = 359;
};

}  // namespace bk
