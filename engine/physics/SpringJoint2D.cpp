/*
 * Builds a Box2D distance joint from stored settings and retunes it while it exists. The numeric
 * setters ignore non-finite input, clamp negatives to zero and call apply, which does nothing
 * without a joint; build reads the same fields later. A positive frequency gives a spring with
 * open limits, zero a rigid link with equal limits.
 */
#include "engine/physics/SpringJoint2D.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

namespace bk {

b2Joint* SpringJoint2D::build(b2World& world, const Ends& e) {
  // The measured length replaces distance_, while the flag stays on, so a later configuring build
  // measures again.
  if (e.configure && autoDistance_) distance_ = b2Distance(e.ownAnchor, e.otherAnchor);
  b2DistanceJointDef d;
  d.bodyA = e.own;
  d.bodyB = e.other;
  d.localAnchorA = e.own->GetLocalPoint(e.ownAnchor);
  d.localAnchorB = e.other->GetLocalPoint(e.otherAnchor);
  // Coincident anchors measure 0, which is raised to the slop for Box2D only.
  d.length = std::max(distance_, b2_linearSlop);
  d.collideConnected = enableCollision();
  if (frequency_ > 0) {
    d.minLength = 0;
    d.maxLength = FLT_MAX;
    // Stiffness scales with the bodies' masses at this moment: 1 kg against a static body at 1 Hz
    // gives about 39.5 N/m.
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
  } else {  // no frequency: a stiff spring
    d.minLength = d.maxLength = d.length;
  }
  return world.CreateJoint(&d);
}

void SpringJoint2D::apply() {
  auto* j = static_cast<b2DistanceJoint*>(joint());
  if (!j) return;
  if (frequency_ > 0) {
    // Loosen the limits before the length so Box2D's clamps do not fight the new values.
    j->SetMaxLength(FLT_MAX);
    j->SetMinLength(0);
    j->SetLength(distance_);
    float k, c;
    b2LinearStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(c);
  } else {
    j->SetStiffness(0);
    j->SetDamping(0);
    // Box2D clamps the minimum to the current maximum. Going from 2 to 5 without opening the
    // maximum first would leave the minimum at 2 and the link loose.
    j->SetMaxLength(FLT_MAX);
    j->SetMinLength(distance_);
    j->SetMaxLength(distance_);
    j->SetLength(distance_);
  }
}

void SpringJoint2D::setDistance(float distance) {
  if (!std::isfinite(distance)) return;
  distance_ = std::max(distance, 0.f);
  autoDistance_ = false;
  apply();
}

// Read at the next build; a live joint keeps its length.
void SpringJoint2D::setAutoConfigureDistance(bool on) { autoDistance_ = on; }

void SpringJoint2D::setFrequency(float hz) {
  if (!std::isfinite(hz)) return;
  frequency_ = std::max(hz, 0.f);
  apply();
}

void SpringJoint2D::setDampingRatio(float ratio) {
  if (!std::isfinite(ratio)) return;
  dampingRatio_ = std::max(ratio, 0.f);
  apply();
}

}  // namespace bk
