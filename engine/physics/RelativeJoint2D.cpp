/*
 * Drives one body towards an offset from another with a Box2D motor joint. The settings live in
 * the component's fields, so they can be changed with no joint present: build() reads them when
 * the joint is made, and apply() copies them to an existing one. Offsets are measured in the frame
 * of the other body, with angles in degrees here and radians in Box2D.
 */
#include "engine/physics/RelativeJoint2D.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_motor_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/Mathf.hpp"

namespace bk {

b2Joint* RelativeJoint2D::build(b2World& world, const Ends& e) {
  // Measures the present pose as the target, so the joint starts at rest. With the other body
  // unrotated at (1,1) and this one at (3,1) turned by 60 degrees, the offsets become (2,0) and
  // 60. They are stored, so a later build without configure reuses them.
  if (e.configure && autoOffset_) {
    b2Vec2 p = e.other->GetLocalPoint(e.own->GetPosition());
    linearOffset_ = {p.x, p.y};
    angularOffset_ = (e.own->GetAngle() - e.other->GetAngle()) * Mathf::Rad2Deg;
  }
  b2MotorJointDef d;
  d.bodyA = e.other;
  d.bodyB = e.own;
  d.linearOffset.Set(linearOffset_.x, linearOffset_.y);
  d.angularOffset = angularOffset_ * Mathf::Deg2Rad;
  d.maxForce = maxForce_;
  d.maxTorque = maxTorque_;
  d.correctionFactor = correction_;
  d.collideConnected = enableCollision();
  return world.CreateJoint(&d);
}

void RelativeJoint2D::apply() {
  auto* j = static_cast<b2MotorJoint*>(joint());
  if (!j) return;
  j->SetMaxForce(maxForce_);
  j->SetMaxTorque(maxTorque_);
  j->SetCorrectionFactor(correction_);
  j->SetLinearOffset(b2Vec2(linearOffset_.x, linearOffset_.y));
  j->SetAngularOffset(angularOffset_ * Mathf::Deg2Rad);
}

void RelativeJoint2D::setMaxForce(float force) {
  if (!std::isfinite(force)) return;
  maxForce_ = std::max(force, 0.f);
  apply();
}

void RelativeJoint2D::setMaxTorque(float torque) {
  if (!std::isfinite(torque)) return;
  maxTorque_ = std::max(torque, 0.f);
  apply();
}

void RelativeJoint2D::setCorrectionScale(float scale) {
  if (!std::isfinite(scale)) return;
  correction_ = Mathf::clamp01(scale);
  apply();
}

void RelativeJoint2D::setLinearOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  linearOffset_ = offset;
  autoOffset_ = false;
  apply();
}

void RelativeJoint2D::setAngularOffset(float degrees) {
  if (!std::isfinite(degrees)) return;
  angularOffset_ = degrees;
  autoOffset_ = false;
  apply();
}

// An existing joint keeps its offsets; the flag is read by the next build that configures.
void RelativeJoint2D::setAutoConfigureOffset(bool on) { autoOffset_ = on; }

}  // namespace bk
