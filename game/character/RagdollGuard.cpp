#include "game/character/RagdollGuard.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/MousePos.hpp"

namespace bk {

namespace {}  // namespace

void RagdollGuard::step() {
  Rigidbody2D* torso = mp_.torso();
  Vec2 home = torso && torso->position().isFinite() ? torso->position() : Vec2{0, mp_.WalkHeight};
  PhysicsWorld* world = PhysicsWorld::current();
  const float g = world ? std::fabs(world->gravity().y) : 0.f;
  Vec2 tv = torso && torso->velocity().isFinite() ? torso->velocity() : Vec2{0, 0};
  guard(torso, home, g);
  for (Rigidbody2D* rb : mp_.limbsAndHead()) {
    if (torso) rope(rb, home, tv);
    guard(rb, home, g);
  }
}

void RagdollGuard::guard(Rigidbody2D* rb, Vec2 home, float gravity) const {
  if (!rb || rb->bodyType() != BodyType::Dynamic) return;
  Vec2 v = rb->velocity();
  Vec2 p = rb->position();
  if (!v.isFinite() || !p.isFinite() || !std::isfinite(rb->angularVelocity())) {
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    if (!p.isFinite()) rb->transform().setPosition({home.x, home.y, 0});
    return;
  }
  float s = v.length();
  if (s > mp_.MaxPartSpeed) v = v * (mp_.MaxPartSpeed / s);
  // Kicked or thrown up, it peaks a little above the top of the screen at most.
  if (v.y > 0 && gravity > 0) {
    float room = std::fmax(mp_.FieldTop + PeakAboveField - p.y, 0.f);
    float up = std::sqrt(2 * gravity * room);
    if (v.y > up) v.y = up;
  }
  if (s > mp_.MaxPartSpeed || v.y != rb->velocity().y) rb->setVelocity(v);
  float w = rb->angularVelocity();
  if (std::fabs(w) > MaxSpin) rb->setAngularVelocity(w > 0 ? MaxSpin : -MaxSpin);
}

// Past MaxStretch from the torso a part may only come closer, as if on a rope: the springs alone
// let a fast flick stretch an arm across the screen.
void RagdollGuard::rope(Rigidbody2D* rb, Vec2 home, Vec2 torsoVelocity) const {
  if (!rb || rb->bodyType() != BodyType::Dynamic) return;
  Vec2 d = rb->position() - home;
  float len = d.length();
  if (len <= mp_.MaxStretch) return;
  Vec2 n = d * (1.f / len);
  Vec2 v = rb->velocity();
  float out = Vec2::dot(v - torsoVelocity, n);
  float back = (len - mp_.MaxStretch) * RopePullBack;  // drawn back in a few steps
  if (out > -back) rb->setVelocity(v - n * (out + back));
}

}  // namespace bk
