/*
 * Builds a Box2D distance joint from the stored settings and forwards later changes to it. The
 * setters for the distance and the rope mode store first and then call apply, which does nothing
 * while no joint exists.
 */
#include "engine/physics/DistanceJoint2D.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

namespace bk {

b2Joint* DistanceJoint2D::build(b2World& world, const Ends& e) {
  if (e.configure && autoDistance_) distance_ = b2Distance(e.ownAnchor, e.otherAnchor);
  b2DistanceJointDef d;
  d.bodyA = e.own;
  d.bodyB = e.other;
  d.localAnchorA = e.own->GetLocalPoint(e.ownAnchor);
  d.localAnchorB = e.other->GetLocalPoint(e.otherAnchor);
  d.length = std::max(distance_, b2_linearSlop);
  d.minLength = maxOnly_ ? 0.f : d.length;
  d.maxLength = d.length;
  d.collideConnected = enableCollision();
  return world.CreateJoint(&d);
}

void DistanceJoint2D::apply() {
  auto* j = static_cast<b2DistanceJoint*>(joint());
  if (!j) return;
  // Box2D clamps a new minimum to the current maximum, so the maximum is opened first. Going from
  // 2 to 5, the minimum would otherwise stick at 2.
  j->SetMaxLength(FLT_MAX);
  j->SetMinLength(maxOnly_ ? 0.f : distance_);
  j->SetMaxLength(distance_);
  j->SetLength(distance_);
}

void DistanceJoint2D::setDistance(float distance) {
  if (!std::isfinite(distance)) return;
  distance_ = std::max(distance, 0.f);
  autoDistance_ = false;
  apply();
}

void DistanceJoint2D::setAutoConfigureDistance(bool on) { autoDistance_ = on; }

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  apply();
}

}  // namespace bk
