/*
 * Drives a Box2D mouse joint that pulls the body's anchor towards a world point. build creates it
 * from the stored settings, and the setters for force, frequency and damping clamp, store and push
 * them through apply if a joint exists. setTarget updates the joint directly, as moving the target
 * changes no stiffness.
 */
#include "engine/physics/TargetJoint2D.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

namespace bk {

namespace {
// A target joint without a frequency is meant to be stiff.
float effectiveFrequency(float hz) { return hz > 0 ? hz : 30.f; }
}  // namespace

b2Joint* TargetJoint2D::build(b2World& world, const Ends& e) {
  // Starting on the anchor means no pull until the target or the body moves.
  if (e.configure && autoTarget_) target_ = {e.ownAnchor.x, e.ownAnchor.y};
  b2MouseJointDef d;
  d.bodyA = e.other;
  // A mouse joint moves its body B, so the owner must go there; A only serves as the reference.
  d.bodyB = e.own;
  d.target = e.ownAnchor;  // fixes the anchor on the body
  d.maxForce = maxForce_;
  b2LinearStiffness(d.stiffness, d.damping, effectiveFrequency(frequency_), dampingRatio_, d.bodyA, d.bodyB);
  d.collideConnected = enableCollision();
  auto* j = static_cast<b2MouseJoint*>(world.CreateJoint(&d));
  // The real target is set after creation. In the definition it would make Box2D hold the body by
  // whichever point lies under the target.
  j->SetTarget(b2Vec2(target_.x, target_.y));
  return j;
}

void TargetJoint2D::apply() {
  auto* j = static_cast<b2MouseJoint*>(joint());
  if (!j) return;
  j->SetMaxForce(maxForce_);
  float k, c;
  b2LinearStiffness(k, c, effectiveFrequency(frequency_), dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(k);
  j->SetDamping(c);
  j->SetTarget(b2Vec2(target_.x, target_.y));
}

void TargetJoint2D::setTarget(Vec2 target) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
  target_ = target;
  autoTarget_ = false;
  if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(b2Vec2(target.x, target.y));
}

// Takes effect at the next configuring build; the current target stays.
void TargetJoint2D::setAutoConfigureTarget(bool on) { autoTarget_ = on; }

void TargetJoint2D::setMaxForce(float force) {
  if (!std::isfinite(force)) return;
  maxForce_ = std::max(force, 0.f);
  apply();
}

// Zero is stored and reported as zero, though the joint then runs at the stiff fallback frequency.
void TargetJoint2D::setFrequency(float hz) {
  if (!std::isfinite(hz)) return;
  frequency_ = std::max(hz, 0.f);
  apply();
}

void TargetJoint2D::setDampingRatio(float ratio) {
  if (!std::isfinite(ratio)) return;
  dampingRatio_ = std::max(ratio, 0.f);
  apply();
}

}  // namespace bk
