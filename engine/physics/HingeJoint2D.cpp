/*
 * Builds a Box2D revolute joint from settings kept in degrees and forwards later changes to the
 * live joint in radians. Setters store first and then call apply, which does nothing while no
 * joint exists; the next build reads the stored values.
 */
#include "engine/physics/HingeJoint2D.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/Mathf.hpp"

namespace bk {

b2Joint* HingeJoint2D::build(b2World& world, const Ends& e) {
  // The other end is body A, so the angle is this body's minus the other's. It is taken when the
  // joint is configured and kept over plain rebuilds, so the limits keep their zero position.
  if (e.configure) reference_ = e.own->GetAngle() - e.other->GetAngle();
  b2RevoluteJointDef d;
  d.bodyA = e.other;
  d.bodyB = e.own;
  d.localAnchorA = e.other->GetLocalPoint(e.otherAnchor);
  d.localAnchorB = e.own->GetLocalPoint(e.ownAnchor);
  d.referenceAngle = reference_;
  d.enableLimit = useLimits_;
  d.lowerAngle = lower_ * Mathf::Deg2Rad;
  d.upperAngle = upper_ * Mathf::Deg2Rad;
  d.enableMotor = useMotor_;
  d.motorSpeed = motorSpeed_ * Mathf::Deg2Rad;
  d.maxMotorTorque = maxMotorTorque_;
  d.collideConnected = enableCollision();
  return world.CreateJoint(&d);
}

void HingeJoint2D::apply() {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motorSpeed_ * Mathf::Deg2Rad);
  j->SetMaxMotorTorque(maxMotorTorque_);
  j->EnableLimit(useLimits_);
  j->SetLimits(lower_ * Mathf::Deg2Rad, upper_ * Mathf::Deg2Rad);
}

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  apply();
}

void HingeJoint2D::setMotorSpeed(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  motorSpeed_ = degreesPerSecond;
  apply();
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
  if (!std::isfinite(torque)) return;
  maxMotorTorque_ = std::max(torque, 0.f);
  apply();
}

void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  apply();
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
  if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) return;
  // Box2D asserts that the lower limit does not exceed the upper, so swapped arguments are sorted:
  // (90, -30) becomes -30 to 90.
  lower_ = std::min(lowerDegrees, upperDegrees);
  upper_ = std::max(lowerDegrees, upperDegrees);
  apply();
}

float HingeJoint2D::jointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  // Without a built joint this reads 0, the same as a hinge in its reference pose.
  return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(joint());
  return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.f;
}

}  // namespace bk
