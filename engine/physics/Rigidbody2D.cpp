/*
 * Wraps a Box2D body as a component whose settings outlive the body. Setters check their input,
 * store it in a field and pass it on if a body exists; enabling and disabling the component add it
 * to and remove it from the PhysicsWorld. Mass and movement targets need more care, because mass
 * depends on the fixtures and targets are only recorded here. Angles are degrees in the interface
 * and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <box2d/b2_body.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace bk {

namespace {

// Returns ok so that a setter can report and leave in one line, keeping its old value.
bool check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "physics: Rigidbody2D %s ignored (not finite, or out of range)\n", what);
  return ok;
}

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // False keeps the world from moving the colliders to another holder while this object is being
  // destroyed.
  if (world_) world_->removeBody(*this, false);
}

void Rigidbody2D::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::of(gameObject().scene().runtime())) w->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
  if (type == type_) return;  // Box2D would drop and remake every contact
  type_ = type;
  // Runs before the body check because special_ depends on the type even without a body.
  refreshSpecial();
  if (!body_) return;
  body_->SetType(toBox2d(type));
  // SetType drops the body's contacts and Box2D would only look for them again after the next
  // step's solve, one step without them. Moving the body in place makes that step look first.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  if (type == BodyType::Kinematic) {  // the game expects a body made kinematic to stop
    body_->SetLinearVelocity(b2Vec2(0, 0));
    body_->SetAngularVelocity(0);
  }
  if (type != BodyType::Dynamic && world_) world_->dropIdleJoints(*this);
  // SetType recomputes the mass from the fixtures, which would lose a mass set by hand.
  refreshMass();
}

void Rigidbody2D::refreshMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  if (autoMass_ && world_) world_->buildPending();  // the mass comes from the fixtures
  // Starts again from the fixtures, so repeated calls do not build on an earlier scaled result.
  body_->ResetMassData();
  if (autoMass_) return;
  // Keep Box2D's centre and spread of mass, scaled to the mass asked for.
  b2MassData md;
  body_->GetMassData(&md);
  b2Vec2 c = body_->GetLocalCenter();
  float cc = b2Dot(c, c);
  // Box2D gives the inertia about the body's origin, so the part due to the centre's distance is
  // removed before scaling and added back for the new mass. With mass 2, centre (1,0) and inertia
  // 3, central is 1; asking for mass 6 gives k = 3, a central inertia of 3 and md.I = 3 + 6 = 9.
  float central = md.I - md.mass * cc;
  float k = md.mass > 0 ? mass_ / md.mass : 0.f;
  float inertia = central * k;
  md.mass = mass_;
  md.center = c;
  // SetMassData subtracts mass_ * cc again and asserts that the rest is positive. A remainder lost
  // in rounding, or none at all as with fixed rotation, is therefore passed as 0, which leaves the
  // body unable to turn under torque.
  md.I = inertia > 1e-6f * (1.f + mass_ * cc) ? inertia + mass_ * cc : 0.f;
  body_->SetMassData(&md);
}

void Rigidbody2D::refreshSpecial() {
  bool frozen = hasFlag(constraints_, RigidbodyConstraints::FreezePositionX) ||
                hasFlag(constraints_, RigidbodyConstraints::FreezePositionY);
  // Marks bodies with a frozen position axis or a recorded move target. FreezeRotation is absent
  // because Box2D handles it itself through SetFixedRotation.
  special_ = type_ != BodyType::Static && (frozen || hasMove_ || hasMoveRotation_);
  if (world_) world_->refreshSlot(*this);
}

void Rigidbody2D::setMass(float mass) {
  if (!check(std::isfinite(mass) && mass > 0, "mass")) return;
  // Zero and negative masses were refused above; tiny ones are raised, so 1e-6 becomes 1e-4. With
  // auto mass on, the value is stored but has no effect until that is turned off.
  mass_ = std::max(mass, 1e-4f);
  refreshMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
  autoMass_ = on;
  refreshMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  if (!check(std::isfinite(scale), "gravity scale")) return;
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setDrag(float drag) {
  if (!check(std::isfinite(drag) && drag >= 0, "drag")) return;
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  if (!check(std::isfinite(drag) && drag >= 0, "angular drag")) return;
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::velocity() const {
  // Without a body this returns what setVelocity last stored, so a value reads back before the
  // body exists.
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (!check(v.isFinite(), "velocity")) return;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
  else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!check(std::isfinite(degreesPerSecond), "angular velocity")) return;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
  else pendingAngularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().eulerAngles().z; }

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return position();
  // The centre comes from the fixtures, so colliders still waiting for theirs must be built first.
  if (world_) world_->buildPending();
  b2Vec2 c = body_->GetWorldCenter();
  return {c.x, c.y};
}

// With a body, only the target is recorded and the pose stays as it is; a second call before the
// target is used replaces the first. Without one, the transform moves at once and keeps its z.
void Rigidbody2D::movePosition(Vec2 p) {
  if (!check(p.isFinite(), "move position")) return;
  if (!body_) {
    transform().setPosition({p.x, p.y, transform().position().z});
    return;
  }
  moveTarget_.Set(p.x, p.y);
  hasMove_ = true;
  refreshSpecial();
}

void Rigidbody2D::moveRotation(float degrees) {
  if (!check(std::isfinite(degrees), "move rotation")) return;
  if (!body_) {
    Vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, e.y, degrees});
    return;
  }
  // Kept in radians as Box2D uses them: 90 degrees is stored as about 1.571.
  moveRotationTarget_ = degrees * Mathf::Deg2Rad;
  hasMoveRotation_ = true;
  refreshSpecial();
}

void Rigidbody2D::addForce(Vec2 f, ForceMode mode) {
  // Unlike a velocity, a force is not kept for later: without a body it is dropped silently. The
  // true arguments below wake a sleeping body, which would otherwise ignore the push.
  if (!check(f.isFinite(), "force") || !body_) return;
  if (mode == ForceMode::Force) body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
  else body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode mode) {
  if (!check(f.isFinite() && p.isFinite(), "force") || !body_) return;
  if (mode == ForceMode::Force) body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
  else body_->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
  if (!check(std::isfinite(torque), "torque") || !body_) return;
  if (mode == ForceMode::Force) body_->ApplyTorque(torque, true);
  else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::setConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  refreshSpecial();
  if (!body_) return;
  // Taken on every call, even when the constraints are unchanged, so the stored position is where
  // the body is now.
  frozen_ = body_->GetPosition();
  if (body_->IsFixedRotation() != freezeRotation()) {
    body_->SetFixedRotation(freezeRotation());
    // SetFixedRotation recomputes the mass from the fixtures, so a mass set by hand has to be
    // applied again.
    refreshMass();
  }
}

void Rigidbody2D::setFreezeRotation(bool on) {
  int bits = static_cast<int>(constraints_);
  bits = on ? bits | static_cast<int>(RigidbodyConstraints::FreezeRotation)
            : bits & ~static_cast<int>(RigidbodyConstraints::FreezeRotation);
  // Going through setConstraints keeps the position bits, but also records the frozen position
  // afresh.
  setConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody2D::setSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (!body_) return;
  // Disabling takes the fixtures out of collision detection and drops their contacts, while the
  // body keeps its pose and velocity.
  body_->SetEnabled(on);
  if (on) body_->SetTransform(body_->GetPosition(), body_->GetAngle());  // find contacts in the next step
}

void Rigidbody2D::setContinuous(bool on) {
  continuous_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody2D::setSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  if (body_) body_->SetSleepingAllowed(on);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace bk
