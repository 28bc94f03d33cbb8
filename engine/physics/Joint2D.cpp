/*
 * Holds the settings shared by the joints and passes their life cycle on to PhysicsWorld, which
 * owns the Box2D side. Most setters store the value and rebuild, which does nothing until the
 * joint is registered with a world.
 */
#include "engine/physics/Joint2D.hpp"

#include <cmath>

#include <box2d/b2_joint.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

Joint2D::~Joint2D() {
  // removeJoint clears world_, so destruction after a disable does no second removal.
  if (world_) world_->removeJoint(*this);
}

void Joint2D::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::of(gameObject().scene().runtime())) w->addJoint(*this);
}

void Joint2D::onDisable() {
  if (world_) world_->removeJoint(*this);
}

void Joint2D::onDestroy() {
  if (world_) world_->removeJoint(*this);
}

void Joint2D::rebuild() {
  if (!world_) return;
  // The joint stays registered in between, so if it cannot be built now the world tries again at
  // its next push.
  world_->destroyJoint(*this);
  world_->buildJoint(*this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  // Remembered apart from the reference, so a joint whose connected body is destroyed waits
  // instead of attaching itself to the world.
  hasConnected_ = body != nullptr;
  configured_ = false;  // the anchors are measured against the new body
  rebuild();
}

void Joint2D::setAnchor(Vec2 anchor) {
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
  anchor_ = anchor;
  if (autoAnchor_) configured_ = false;
  rebuild();
}

void Joint2D::setConnectedAnchor(Vec2 anchor) {
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
  connectedAnchor_ = anchor;
  autoAnchor_ = false;
  // A world anchor only moves the static body it hangs on, every frame if need be.
  if (world_ && joint_ && !hasConnected_) world_->moveJointAnchor(*this);
  else rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) { autoAnchor_ = on; }

void Joint2D::setEnableCollision(bool on) {
  collide_ = on;
  rebuild();
}

Vec2 Joint2D::reactionForce() const {
  if (!joint_) return {};
  // Box2D stores impulses and wants the inverse step to turn them into forces: at 0.02 s an
  // impulse of 2 reads as 100.
  b2Vec2 f = joint_->GetReactionForce(1.f / Time::fixedDeltaTime());
  return {f.x, f.y};
}

}  // namespace bk
