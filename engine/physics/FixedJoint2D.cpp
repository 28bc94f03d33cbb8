/*
 * Builds a Box2D weld from the stored settings and updates its softness in place, so changing the
 * spring needs no rebuild.
 */
#include "engine/physics/FixedJoint2D.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

namespace bk {

b2Joint* FixedJoint2D::build(b2World& world, const Ends& e) {
  // Box2D measures body B's angle minus body A's, and this object is body B. Rebuilds without
  // configure keep the old reference, so the weld does not settle into a bent pose.
  if (e.configure) reference_ = e.own->GetAngle() - e.other->GetAngle();
  b2WeldJointDef d;
  d.bodyA = e.other;
  d.bodyB = e.own;
  d.localAnchorA = e.other->GetLocalPoint(e.otherAnchor);
  d.localAnchorB = e.own->GetLocalPoint(e.ownAnchor);
  d.referenceAngle = reference_;
  d.collideConnected = enableCollision();
  if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
  return world.CreateJoint(&d);
}

void FixedJoint2D::apply() {
  auto* j = static_cast<b2WeldJoint*>(joint());
  if (!j) return;
  // Zero stiffness makes Box2D solve the weld's angle rigidly.
  float k = 0, c = 0;
  if (frequency_ > 0) b2AngularStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(k);
  j->SetDamping(c);
}

void FixedJoint2D::setFrequency(float hz) {
  if (!std::isfinite(hz)) return;
  frequency_ = std::max(hz, 0.f);
  apply();
}

void FixedJoint2D::setDampingRatio(float ratio) {
  if (!std::isfinite(ratio)) return;
  dampingRatio_ = std::max(ratio, 0.f);
  apply();
}

}  // namespace bk
