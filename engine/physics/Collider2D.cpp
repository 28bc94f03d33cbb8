/*
 * Keeps a collider's settings in step with its Box2D fixtures and its place in the physics world.
 * Enabling adds it to the world; disabling or destroying takes it out. Trigger, density, friction
 * and bounciness are written to the existing fixtures, while an offset or shape change goes
 * through shapeChanged to a rebuild. The flags found by refreshListeners tell the contact tracker
 * which pairs somebody hears.
 */
#include "engine/physics/Collider2D.hpp"

#include <cmath>
#include <cstdio>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

namespace {

bool isPhysics(const Component* c) {
  return dynamic_cast<const Collider2D*>(c) || dynamic_cast<const Rigidbody2D*>(c) || dynamic_cast<const Joint2D*>(c);
}

// isfinite turns away NaN and infinity; the setters then return early and keep the old value.
bool validMaterial(float v, const char* what) {
  if (std::isfinite(v) && v >= 0) return true;
  std::fprintf(stderr, "physics: collider %s %g ignored (must be a number >= 0)\n", what, static_cast<double>(v));
  return false;
}

}  // namespace

Collider2D* Collider2D::fromFixture(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Collider2D::~Collider2D() {
  if (world_) world_->removeCollider(*this, false);
}

void Collider2D::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::of(gameObject().scene().runtime())) w->addCollider(*this);
}

void Collider2D::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider2D::onDestroy() {
  if (world_) world_->removeCollider(*this);
}

// Null also when the body sits on this very object, so refreshListeners does not scan the same
// components twice.
GameObject* Collider2D::bodyObject() const {
  if (!body_) return nullptr;
  GameObject* g = &body_->gameObject();
  return g == &gameObject() ? nullptr : g;
}

void Collider2D::setTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
  // The tracker copies the trigger flag into each pair; a pair already reported then gets an exit
  // of the old kind and an enter of the new one.
  if (world_) world_->tracker_.refresh(*this);
}

void Collider2D::setOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  offset_ = offset;
  shapeChanged();
}

void Collider2D::setDensity(float density) {
  if (!validMaterial(density, "density")) return;
  density_ = density;
  for (b2Fixture* f : fixtures_) f->SetDensity(density);
  // Box2D does not recompute a body's mass when a fixture's density changes, so the body has to be
  // told.
  if (body_) body_->refreshMass();
}

void Collider2D::setFriction(float friction) {
  if (!validMaterial(friction, "friction")) return;
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
  // Box2D mixes the material into a contact when it starts; refresh the running ones.
  if (!fixtures_.empty())
    for (b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next)
      if (Collider2D::fromFixture(e->contact->GetFixtureA()) == this ||
          Collider2D::fromFixture(e->contact->GetFixtureB()) == this)
        e->contact->ResetFriction();
}

void Collider2D::setBounciness(float bounciness) {
  if (!validMaterial(bounciness, "bounciness")) return;
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
  // The contact list belongs to the whole body, which may carry other colliders, so each contact
  // is matched to this one first.
  if (!fixtures_.empty())
    for (b2ContactEdge* e = fixtures_.front()->GetBody()->GetContactList(); e; e = e->next)
      if (Collider2D::fromFixture(e->contact->GetFixtureA()) == this ||
          Collider2D::fromFixture(e->contact->GetFixtureB()) == this)
        e->contact->ResetRestitution();
}

// Before the collider has a body or host there is nothing to rebuild, and the new values are
// simply read when its shapes are first built.
void Collider2D::shapeChanged() {
  warned_ = false;
  if (world_ && (body_ || host_)) world_->rebuild(*this);
}

int Collider2D::shapeCount() const {
  if (world_) world_->buildPending();
  return static_cast<int>(fixtures_.size());
}

bool Collider2D::overlapPoint(Vec2 world) const {
  // Fixtures are made late, so pending ones are built first; otherwise a collider just added would
  // miss every point.
  if (world_) world_->buildPending();
  b2Vec2 p(world.x, world.y);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

bool Collider2D::isTouching(const Collider2D& other) const { return world_ && ContactTracker::touching(*this, other); }

bool Collider2D::isTouchingLayers(int mask) const { return world_ && ContactTracker::touchingLayers(*this, mask); }

// Cheap to call often: it returns at once while both component counts and the routed object are
// unchanged. The counts start at SIZE_MAX, so the first call scans.
void Collider2D::refreshListeners() {
  GameObject& g = gameObject();
  GameObject* route = bodyObject();
  size_t own = g.components().size();
  size_t body = route ? route->components().size() : 0;
  if (own == seenOwn_ && body == seenBody_ && route == seenBodyObject_) return;
  seenOwn_ = own;
  seenBody_ = body;
  seenBodyObject_ = route;
  bool listens = false, stays = false;
  auto scan = [&](const GameObject& o) {
    for (auto& c : o.components()) {
      if (isPhysics(c.get())) continue;
      listens = listens || c->hasContactHooks();
      stays = stays || c->hasStayHooks();
    }
  };
  scan(g);
  if (route) scan(*route);
  // The tracker's refresh walks pairs and contacts, so it runs only when a flag really changed.
  if (listens == listens_ && stays == hearsStay_) return;
  listens_ = listens;
  hearsStay_ = stays;
  if (world_) world_->tracker_.refresh(*this);
}

}  // namespace bk
