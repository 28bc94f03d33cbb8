/*
 * Connects engine components to one Box2D world. A fixed step pushes changed transforms, layers
 * and pending shapes in, steps Box2D, writes moved bodies back to their transforms and then runs
 * the contact hooks. bodies_ and slots_ run in parallel; their index is also the tag a watched
 * transform reports and the entry held in dirtyBodies_, so these must change together. A slot's
 * stamp separates transform changes the world has already dealt with from new ones. Fixtures are
 * built late, from unbuilt_, so queries and pushes call buildPending first.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/PlanarPose.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/ShapeBuilder.hpp"

namespace bk {

namespace {

// Longest ray Box2D is asked to trace; the play field is about 42 units wide.
constexpr float kMaxRay = 10000.f;

// Worlds in order of creation. Lookups walk it from the back, so the newest match wins.
std::vector<PhysicsWorld*>& registry() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Compares a freshly computed collider map with the one its fixtures were built from. The
// tolerance keeps rounding noise in world matrices from rebuilding fixtures while a body moves or
// turns.
bool sameMap(const float a[6], const float b[6]) {
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-5f) return false;
  return true;
}

// Swap-removes item from list; `slot` is the item's index member, `slotOf` reads another's.
template <class T, class Slot>
void eraseSlot(std::vector<T*>& list, T& item, int& slot, Slot slotOf) {
  int i = slot;
  slot = -1;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != &item) return;
  list[i] = list.back();
  list.pop_back();
  // The former last item now sits at i and must learn its new index. If the removed item was
  // itself last, i equals the new size and nothing moved.
  if (i < static_cast<int>(list.size())) slotOf(*list[i]) = i;
}

// The object's linear part of the pose, for anchors given in object space.
Vec2 toBodySpace(const PlanarPose& pp, Vec2 p) {
  return {pp.linear[0][0] * p.x + pp.linear[0][1] * p.y, pp.linear[1][0] * p.x + pp.linear[1][1] * p.y};
}

// Inverse of toBodySpace. An object scaled to nothing has no inverse, so the point comes back
// unchanged instead of as infinity.
Vec2 fromBodySpace(const PlanarPose& pp, Vec2 p) {
  float a = pp.linear[0][0], b = pp.linear[0][1], c = pp.linear[1][0], d = pp.linear[1][1];
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return p;
  return {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(&runtime), world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
  world_->SetContactListener(this);
  world_->SetContactFilter(this);
  world_->SetDestructionListener(this);
  bodies_.reserve(256);
  slots_.reserve(256);
  dirtyBodies_.reserve(256);
  colliders_.reserve(256);
  joints_.reserve(32);
  events_.reserve(256);
  removals_.reserve(64);
  scratch_.reserve(32);
  layersVersion_ = PhysicsLayers::version();
  unbuilt_.reserve(256);
  registry().push_back(this);
  runtime.addSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  runtime_->removeSystem(this);
  std::erase(registry(), this);
  // Components that outlive the world are cut loose without Box2D calls or hooks.
  tracker_.clear();
  // Only the pointers are cleared here; the Box2D objects behind them go together when world_ is
  // reset.
  for (Joint2D* j : joints_) {
    j->world_ = nullptr;
    j->joint_ = nullptr;
    j->anchorBody_ = nullptr;
    j->index_ = -1;
  }
  unbuilt_.clear();
  for (Collider2D* c : colliders_) {
    c->awaitingBuild_ = false;
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->host_ = nullptr;
    c->fixtures_.clear();
    c->index_ = -1;
    c->looseIndex_ = -1;
  }
  for (Rigidbody2D* rb : bodies_) {
    if (rb->tf_ && rb->tf_->watcher() == this) rb->tf_->setWatcher(nullptr, -1);
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->index_ = -1;
  }
  // Unhooked before the Box2D world goes, so its teardown cannot call back into this
  // half-destroyed object.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
  world_->SetDestructionListener(nullptr);
  world_.reset();
}

PhysicsWorld* PhysicsWorld::current() {
  if (Runtime* rt = Runtime::current()) return of(*rt);
  return registry().empty() ? nullptr : registry().back();
}

PhysicsWorld* PhysicsWorld::of(const Runtime& runtime) {
  auto& r = registry();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if ((*it)->runtime_ == &runtime) return *it;
  return nullptr;
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
  if (!g.isFinite()) return;
  world_->SetGravity(b2Vec2(g.x, g.y));
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

int PhysicsWorld::jointCount() const { return world_->GetJointCount(); }

// Counts touching collider pairs, not Box2D contacts: two colliders with several fixtures each may
// share many contacts and still count once.
int PhysicsWorld::contactCount() const {
  touchingScratch_.clear();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    const Collider2D* a = Collider2D::fromFixture(c->GetFixtureA());
    const Collider2D* b = Collider2D::fromFixture(c->GetFixtureB());
    if (!a || !b || a == b) continue;
    // Puts each pair in one fixed order, so (a, b) and (b, a) become equal and land next to each
    // other in the sort.
    if (std::less<>()(b, a)) std::swap(a, b);
    touchingScratch_.emplace_back(a, b);
  }
  std::sort(touchingScratch_.begin(), touchingScratch_.end());
  return static_cast<int>(std::unique(touchingScratch_.begin(), touchingScratch_.end()) - touchingScratch_.begin());
}

int PhysicsWorld::fixtureCount() const {
  const_cast<PhysicsWorld*>(this)->buildPending();
  int n = 0;
  for (Collider2D* c : colliders_) n += c->shapeCount();
  return n;
}

// ---------------------------------------------------------------------------------------------
// Box2D callbacks

void PhysicsWorld::BeginContact(b2Contact* contact) { tracker_.begin(*contact); }

void PhysicsWorld::EndContact(b2Contact* contact) { tracker_.end(*contact); }

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = Collider2D::fromFixture(a);
  Collider2D* cb = Collider2D::fromFixture(b);
  if (!ca || !cb) return true;
  // Reads the layer cached in the collider, not the object's current one. Code that changes a
  // layer must therefore store it in layer_ before it calls Refilter.
  return PhysicsLayers::collides(ca->layer_, cb->layer_);
}

// Box2D calls this for joints destroyed along with a body, not for an explicit DestroyJoint. With
// joint_ null, the next pushTransforms tries to build the joint again.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // A body went and took its joints with it; the component builds again when it can.
  auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
  if (j && j->joint_ == joint) j->joint_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Rigidbodies

Rigidbody2D* PhysicsWorld::bodyFor(const Collider2D& c) const {
  // Walks up from the collider's own object to the nearest enabled rigidbody on an active object.
  // A body without a world still qualifies, because attach can create it on the spot; one that
  // belongs to another world is passed over.
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    Rigidbody2D* rb = g.getComponent<Rigidbody2D>();
    if (rb && rb->enabled() && g.activeInHierarchy() && (!rb->world_ || rb->world_ == this)) return rb;
  }
  return nullptr;
}

void PhysicsWorld::createBody(Rigidbody2D& rb) {
  PlanarPose pp = PlanarPose::of(rb.transform());
  if (!pp.position.isFinite() || !std::isfinite(pp.angle)) {
    std::fprintf(stderr, "physics: '%s' has a position that is not a number; its body starts at the origin\n",
                 rb.gameObject().name().c_str());
    pp.position = {};
    pp.angle = 0;
  }
  b2BodyDef d;
  d.type = toBox2d(rb.type_);
  d.position.Set(pp.position.x, pp.position.y);
  d.angle = pp.angle;
  if (rb.type_ != BodyType::Static) {
    d.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
    d.angularVelocity = rb.pendingAngularVelocity_ * Mathf::Deg2Rad;
  }
  d.linearDamping = rb.drag_;
  d.angularDamping = rb.angularDrag_;
  d.gravityScale = rb.gravityScale_;
  d.fixedRotation = rb.freezeRotation();
  d.bullet = rb.continuous_;
  d.enabled = rb.simulated_;
  d.allowSleep = rb.sleepingAllowed_;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&d);
  rb.tf_ = &rb.transform();
  // The velocities set before the body existed are now in the body definition. Clearing them keeps
  // a later re-creation from applying them again.
  rb.pendingVelocity_ = {};
  rb.pendingAngularVelocity_ = 0;
  rb.world_ = this;
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  // The component count starts at a value no real count will equal, so the first push sees a
  // difference and refreshes the listeners of the body's colliders.
  slots_.push_back(BodySlot{rb.body_, rb.tf_, d.position, d.angle, rb.tf_->changeStamp(), rb.gameObject().layer(),
                            UINT32_MAX, false, false, false});
  // Room for one entry per slot, so queueing a body during play need not allocate.
  if (dirtyBodies_.capacity() < slots_.capacity()) dirtyBodies_.reserve(slots_.capacity());
  capturePlane(slots_.back(), pp, *rb.tf_);
  rb.tf_->setWatcher(this, rb.index_);
  queueBody(rb.index_);  // its colliders learn who listens at the first push
  slots_.back().turnSign = pp.turnSign;
  slots_.back().worldZ = rb.transform().position().z;
  rb.frozen_ = d.position;
  rb.refreshSpecial();
  rb.refreshMass();
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.world_ && rb.world_ != this) return;
  if (!rb.body_) createBody(rb);
  // Colliders already in the world below this body (on a static body of their own or on a body
  // further up) move over to it.
  scratch_.clear();
  rb.gameObject().getComponentsInChildren<Collider2D>(scratch_);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    Collider2D* c = scratch_[i];
    if (c->world_ != this || c->body_ == &rb || (!c->body_ && !c->host_)) continue;
    // A nearer rigidbody between this one and the collider keeps it.
    if (bodyFor(*c) != &rb) continue;
    detach(*c);
    attach(*c);
  }
  scratch_.clear();
}

// Cuts the colliders loose first, then lets Box2D destroy the body with its fixtures and joints,
// and last closes the gap in the slot list. With reattach on a still active object, the colliders
// then attach to a body further up or to a static body of their own.
void PhysicsWorld::removeBody(Rigidbody2D& rb, bool reattach) {
  if (rb.world_ != this) return;
  // Only the component went: its colliders stay in the world on whatever holds them now.
  bool objectStays = reattach && rb.gameObject().activeInHierarchy();
  scratch_.assign(rb.colliders_.begin(), rb.colliders_.end());
  for (Collider2D* c : scratch_) {
    c->fixtures_.clear();  // Box2D destroys them with the body
    c->body_ = nullptr;
    c->own_ = false;
    track(*c);  // a collider left without a body is picked up by the loose loop if it stays
  }
  rb.colliders_.clear();
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.hasMove_ = rb.hasMoveRotation_ = false;
  int i = rb.index_;
  if (i >= 0 && i < static_cast<int>(bodies_.size()) && bodies_[i] == &rb) {
    int last = static_cast<int>(bodies_.size()) - 1;
    // The queue stores indices, so the entry for i goes before the last body's entry is renamed to
    // i. With five bodies, removing 2 from the queue {4, 2} leaves {4}, which becomes {2}. In the
    // other order both entries would read 2 and be erased together.
    if (slots_[i].queued) std::erase(dirtyBodies_, i);
    if (i != last && slots_[last].queued) std::replace(dirtyBodies_.begin(), dirtyBodies_.end(), last, i);
    if (rb.tf_->watcher() == this) rb.tf_->setWatcher(nullptr, -1);
    bodies_[i] = bodies_.back();
    slots_[i] = slots_.back();
    bodies_.pop_back();
    slots_.pop_back();
    if (i < static_cast<int>(bodies_.size())) {
      // The body moved into the gap has a new index, and its transform must report that one as its
      // tag from now on.
      bodies_[i]->index_ = i;
      bodies_[i]->tf_->setWatcher(this, i);
    }
  }
  rb.index_ = -1;
  rb.world_ = nullptr;
  if (objectStays)
    for (Collider2D* c : scratch_)
      if (c->world_ == this && !c->body_ && !c->host_) attach(*c);
  scratch_.clear();
}

// Copies the body type and the special flag into the slot, so the loops over slots can skip static
// and plain bodies without touching the component.
void PhysicsWorld::refreshSlot(Rigidbody2D& rb) {
  if (rb.world_ != this || rb.index_ < 0) return;
  BodySlot& s = slots_[rb.index_];
  s.isStatic = rb.type_ == BodyType::Static;
  s.isKinematic = rb.type_ == BodyType::Kinematic;
  s.special = rb.special_;
  if (s.special) queueBody(rb.index_);  // frozen axes and moves need work at every step
}

void PhysicsWorld::transformChanged(int tag) {
  if (tag >= 0 && tag < static_cast<int>(slots_.size())) queueBody(tag);
}

void PhysicsWorld::queueBody(int index) {
  BodySlot& s = slots_[static_cast<size_t>(index)];
  // The flag keeps a transform that changes many times between two pushes down to one queue entry.
  if (s.queued) return;
  s.queued = true;
  dirtyBodies_.push_back(index);
}

// Records what writePose needs for its short path: the linear part of the pose, the z scale, and
// whether turning about local z is a plain turn in the world. Must run again whenever the
// transform's scale, tilt or parent pose may have changed.
void PhysicsWorld::capturePlane(BodySlot& slot, const PlanarPose& pp, const Transform& t) {
  Vec3 e = t.localEulerAngles();
  slot.planar = e.x == 0 && e.y == 0;
  slot.zScale = t.localScale().z;
  if (const Transform* parent = t.parent(); parent && slot.planar) {
    const Affine& w = parent->localToWorld();
    float a = w.m[0][0], b = w.m[0][1], c = w.m[1][0], d = w.m[1][1];
    // Right angles and equal lengths (a mirror allowed): turning below it turns the same in the world.
    float scale = a * a + c * c;
    slot.planar = w.m[0][2] == 0 && w.m[1][2] == 0 && w.m[2][0] == 0 && w.m[2][1] == 0 &&
                  std::fabs(a * b + c * d) <= 1e-6f * scale && std::fabs(b * b + d * d - scale) <= 1e-6f * scale;
    slot.zScale *= w.m[2][2];
  }
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) slot.linear[r][c] = pp.linear[r][c];
}

void PhysicsWorld::teleport(Rigidbody2D& rb) {
  Transform& t = *rb.tf_;
  BodySlot& slot = slots_[rb.index_];
  PlanarPose pp = PlanarPose::of(t);
  // Taken before the finite check, so a transform with a broken position is looked at once per
  // change and not again at each push.
  slot.stamp = t.changeStamp();
  if (!pp.position.isFinite() || !std::isfinite(pp.angle)) return;  // keep the body where it was
  capturePlane(slot, pp, t);
  b2Body* b = rb.body_;
  b2Vec2 p(pp.position.x, pp.position.y);
  // A change of scale or z alone also lands here. Skipping an unchanged pose lets a sleeping body
  // sleep on.
  if (!(p == b->GetPosition()) || pp.angle != b->GetAngle()) {
    if (b->GetType() == b2_staticBody) {
      // A static body cannot wake what it leaves or reaches; wake those bodies instead.
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
      b->SetTransform(p, pp.angle);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i) query_.wake(*world_, f->GetAABB(i));
    } else {
      b->SetTransform(p, pp.angle);
      b->SetAwake(true);
    }
  }
  slot.pos = p;
  slot.angle = pp.angle;
  slot.turnSign = pp.turnSign;
  slot.worldZ = t.position().z;
  // The frozen axes hold the body where it was last placed; without this, afterStep would pull a
  // teleported body back to its old coordinates.
  rb.frozen_ = p;
}

// Writes a body's pose into its transform and records it in the slot. The absolute form puts the
// transform exactly where the body is. The relative form adds just the body's own motion since the
// slot was last updated, on top of whatever a parent did to the transform.
void PhysicsWorld::writePose(BodySlot& slot, bool relative) {
  Transform& t = *slot.tf;
  b2Body* b = slot.body;
  const b2Transform& xf = b->GetTransform();
  const b2Vec2 p = xf.p;
  const float a = b->GetAngle();
  float turn;  // degrees to add to the local z angle
  if (relative || t.changeStamp() == slot.stamp) {
    // Adds the change in angle instead of assigning the angle, so the local Euler angle keeps its
    // turns and does not jump at a full circle.
    turn = (a - slot.angle) * Mathf::Rad2Deg * slot.turnSign;
  } else {
    // Something above moved this transform: turn from where it points now.
    PlanarPose pp = PlanarPose::of(t);
    slot.turnSign = pp.turnSign;
    // The remainder picks the short way round: a body at 350 degrees and a transform at -15 differ
    // by 365, which turns it by 5.
    turn = std::remainder(a - pp.angle, 2.f * b2_pi) * Mathf::Rad2Deg * pp.turnSign;
    capturePlane(slot, pp, t);
  }
  Vec3 euler = t.localEulerAngles();
  euler.z += turn;
  // Keeps a long-spinning object from losing float precision in its angle; 3601 becomes 1.
  if (std::fabs(euler.z) > 3600.f) euler.z = std::fmod(euler.z, 360.f);
  Vec3 local;
  if (relative) {
    Vec3 w = t.position();
    // If a parent carried the transform to x = 7 while the body itself went from 2 to 2.5, the
    // result is 7.5.
    w.x += p.x - slot.pos.x;
    w.y += p.y - slot.pos.y;
    local = t.parent() ? t.parent()->inverseTransformPoint(w) : w;
  } else if (!t.parent()) {
    local = {p.x, p.y, t.localPosition().z};
  } else {
    local = t.parent()->inverseTransformPoint({p.x, p.y, slot.worldZ});
  }
  if (!relative && slot.planar && euler.x == 0 && euler.y == 0) {
    // The world matrix straight from the step's rotation: no sines and cosines of Euler angles.
    const float c = xf.q.c, sn = xf.q.s;
    Affine w;
    // The body's rotation times the stored linear part, which holds scale and mirroring. This
    // works only while slot.planar is true, as the x and y tilt are taken to be zero.
    w.m[0][0] = c * slot.linear[0][0] - sn * slot.linear[1][0];
    w.m[0][1] = c * slot.linear[0][1] - sn * slot.linear[1][1];
    w.m[1][0] = sn * slot.linear[0][0] + c * slot.linear[1][0];
    w.m[1][1] = sn * slot.linear[0][1] + c * slot.linear[1][1];
    w.m[2][2] = slot.zScale;
    w.t = {p.x, p.y, t.parent() ? slot.worldZ : local.z};
    t.setLocalPoseWithWorld(local, euler, w);
  } else {
    Affine own = Affine::trs(local, euler, t.localScale());
    t.setLocalPoseWithWorld(local, euler, t.parent() ? t.parent()->localToWorld() * own : own);
  }
  slot.pos = p;
  slot.angle = a;
  // A relative write leaves the stamp behind on purpose: the second half of pullTransforms sees
  // the mismatch and teleports the body to where its transform ended up.
  if (!relative) slot.stamp = t.changeStamp();
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::addCollider(Collider2D& c) {
  if (c.world_) return;
  c.world_ = this;
  c.tf_ = &c.transform();
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.layer_ = c.gameObject().layer();
  if (c.pairs_.capacity() == 0) c.pairs_.reserve(8);  // here, not at its first contact mid-game
  c.refreshListeners();
  attach(c);
}

// Takes the collider out of the tracker, its body and the lists, in that order. Without notify the
// pairs are still forgotten, but the exits just added are cut off again, while those queued
// earlier by an outer removal stay.
void PhysicsWorld::removeCollider(Collider2D& c, bool notify) {
  if (c.world_ != this) return;
  // Exits first, while the collider still knows its body's object.
  size_t queued = removals_.size();
  tracker_.removeCollider(c, removals_);
  if (!notify) removals_.resize(queued);
  detach(c);
  eraseSlot(colliders_, c, c.index_, [](Collider2D& o) -> int& { return o.index_; });
  c.world_ = nullptr;
  // Comes last because hooks run game code, which may remove more colliders or add this one again;
  // by now the world no longer refers to it.
  if (notify) flushRemovals();
}

void PhysicsWorld::attach(Collider2D& c) {
  Rigidbody2D* rb = bodyFor(c);
  if (rb && !rb->world_) createBody(*rb);  // enabled but its own enable has not run yet
  if (rb && !rb->body_) rb = nullptr;
  // True when the collider sits on the body's own object. Such colliders are synced through the
  // body's slot, the others through loose_.
  c.own_ = rb && rb->tf_ == c.tf_;
  track(c);
  if (rb) {
    c.body_ = rb;
    rb->colliders_.push_back(&c);
  } else {
    // With no rigidbody above it, the collider gets a static body of its own at its pose. A pose
    // that is not finite falls back to the default one.
    PlanarPose pp = PlanarPose::of(c.transform());
    if (!pp.position.isFinite() || !std::isfinite(pp.angle)) pp = PlanarPose{};
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position.Set(pp.position.x, pp.position.y);
    d.angle = pp.angle;
    c.host_ = world_->CreateBody(&d);
  }
  c.stamp_ = c.transform().changeStamp();
  // Built at the next push or query, once: a collider added and then sized, or moved onto a body
  // with others, does not make fixtures it throws away at once.
  if (!c.awaitingBuild_) {
    c.awaitingBuild_ = true;
    unbuilt_.push_back(&c);
  }
}

// Builds the fixtures of the colliders waiting in unbuilt_. The guard matters because refreshing a
// mass may lead back here while the loop is still walking the list.
void PhysicsWorld::buildPending() {
  if (building_ || unbuilt_.empty()) return;  // the masses refreshed below ask again
  building_ = true;
  for (size_t i = 0; i < unbuilt_.size(); ++i) {
    Collider2D& c = *unbuilt_[i];
    if (!c.awaitingBuild_) continue;
    c.awaitingBuild_ = false;
    buildFixtures(c);
    if (c.body_) c.body_->refreshMass();
  }
  unbuilt_.clear();
  building_ = false;
}

// Brings membership of loose_ in line with own_, so it must be called after own_ changes. Calling
// it twice does no harm.
void PhysicsWorld::track(Collider2D& c) {
  bool listed = c.looseIndex_ >= 0;
  if (!c.own_ && !listed) {
    c.looseIndex_ = static_cast<int>(loose_.size());
    loose_.push_back(&c);
  } else if (c.own_ && listed) {
    eraseSlot(loose_, c, c.looseIndex_, [](Collider2D& o) -> int& { return o.looseIndex_; });
  }
}

void PhysicsWorld::detach(Collider2D& c) {
  if (c.awaitingBuild_) {
    c.awaitingBuild_ = false;
    std::erase(unbuilt_, &c);
  }
  if (c.looseIndex_ >= 0) eraseSlot(loose_, c, c.looseIndex_, [](Collider2D& o) -> int& { return o.looseIndex_; });
  c.own_ = false;
  // Destroying the private static body takes the fixtures with it. On a shared body each fixture
  // has to be destroyed by itself, and the body's mass is then worked out again without them.
  if (c.host_) {
    world_->DestroyBody(c.host_);
    c.host_ = nullptr;
    c.fixtures_.clear();
  } else if (Rigidbody2D* rb = c.body_) {
    if (rb->body_)
      for (b2Fixture* f : c.fixtures_) rb->body_->DestroyFixture(f);
    c.fixtures_.clear();
    auto it = std::find(rb->colliders_.begin(), rb->colliders_.end(), &c);
    if (it != rb->colliders_.end()) rb->colliders_.erase(it);
    c.body_ = nullptr;
    rb->refreshMass();
  }
  c.fixtures_.clear();
}

// Computes the map from collider space to body space: four matrix entries row by row, then the
// translation. Position and angle of the body are left out, so moving or turning a body leaves the
// map of its own colliders as it was.
void PhysicsWorld::computeMap(const Collider2D& c, float map[6]) const {
  if (c.host_ || !c.body_ || &c.body_->transform() == &c.transform()) {
    PlanarPose pp = PlanarPose::of(c.transform());
    map[0] = pp.linear[0][0];
    map[1] = pp.linear[0][1];
    map[2] = pp.linear[1][0];
    map[3] = pp.linear[1][1];
    map[4] = map[5] = 0;
    return;
  }
  // On a child of the body's object: measured against where the body's transform is, which is
  // where the body will be after the next sync.
  PlanarPose body = PlanarPose::of(c.body_->transform());
  const Affine& w = c.transform().localToWorld();
  float cs = std::cos(body.angle), sn = std::sin(body.angle);
  float a = w.m[0][0], b = w.m[0][1], cc = w.m[1][0], d = w.m[1][1];
  // Turns by the negative body angle. For a body at (2, 0) turned 90 degrees and a child at (2,
  // 3), tx is 0 and ty is 3, which gives map[4] = 3 and map[5] = 0: three units along the body's
  // own x axis.
  map[0] = cs * a + sn * cc;
  map[1] = cs * b + sn * d;
  map[2] = -sn * a + cs * cc;
  map[3] = -sn * b + cs * d;
  float tx = w.t.x - body.position.x, ty = w.t.y - body.position.y;
  map[4] = cs * tx + sn * ty;
  map[5] = -sn * tx + cs * ty;
}

void PhysicsWorld::buildFixtures(Collider2D& c) {
  b2Body* b = c.host_ ? c.host_ : (c.body_ ? c.body_->body_ : nullptr);
  if (!b) return;
  // Stored in the collider, because syncShape and syncCollider compare against the map the
  // fixtures were made with. If it holds a value that is not finite, the collider has no fixtures
  // until the map changes.
  computeMap(c, c.map_);
  for (float v : c.map_)
    if (!std::isfinite(v)) return;
  b2FixtureDef d;
  d.density = c.density_;
  d.friction = c.friction_;
  d.restitution = c.bounciness_;
  d.isSensor = c.trigger_;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  ShapeBuilder builder(*b, c.map_, d, c.fixtures_);
  c.buildShapes(builder);
  if (builder.dropped() > 0 && !c.warned_) {
    c.warned_ = true;
    std::fprintf(stderr, "physics: %s on '%s': %d piece(s) too small or malformed to simulate were left out\n",
                 c.typeName(), c.gameObject().name().c_str(), builder.dropped());
  }
}

// Replaces the fixtures on the existing body, so its pose and velocity survive. The mass is
// refreshed after the new fixtures are in place, as it depends on them.
void PhysicsWorld::rebuild(Collider2D& c) {
  if (c.awaitingBuild_) return;  // not built yet: it is built as it is now
  b2Body* b = c.host_ ? c.host_ : (c.body_ ? c.body_->body_ : nullptr);
  if (!b) return;
  for (b2Fixture* f : c.fixtures_) b->DestroyFixture(f);
  c.fixtures_.clear();
  buildFixtures(c);
  if (c.body_) c.body_->refreshMass();
}

// For colliders on the body's own object. A plain move leaves the map unchanged and costs a
// comparison; a new scale or tilt rebuilds the fixtures.
void PhysicsWorld::syncShape(Collider2D& c) {
  c.stamp_ = c.tf_->changeStamp();
  float map[6];
  computeMap(c, map);
  if (!sameMap(map, c.map_)) rebuild(c);
}

void PhysicsWorld::syncCollider(Collider2D& c) {
  c.stamp_ = c.tf_->changeStamp();
  // Left without a body by a removal that was undone, or moved under another body.
  if ((!c.host_ && !c.body_) || bodyFor(c) != c.body_) {
    detach(c);
    attach(c);
    return;
  }
  // The map of a collider on its own static body holds no position, so a pure move is dealt with
  // here and needs no new fixtures.
  if (c.host_) moveHost(c);
  float map[6];
  computeMap(c, map);
  if (!sameMap(map, c.map_)) rebuild(c);
}

void PhysicsWorld::moveHost(Collider2D& c) {
  PlanarPose pp = PlanarPose::of(c.transform());
  if (!pp.position.isFinite() || !std::isfinite(pp.angle)) return;
  b2Body* h = c.host_;
  b2Vec2 p(pp.position.x, pp.position.y);
  if (p == h->GetPosition() && pp.angle == h->GetAngle()) return;
  // Sleeping bodies are not checked against a static body; wake the ones it leaves and reaches.
  for (b2ContactEdge* e = h->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  h->SetTransform(p, pp.angle);
  for (b2Fixture* f : c.fixtures_)
    for (int32 i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i) query_.wake(*world_, f->GetAABB(i));
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::addJoint(Joint2D& j) {
  if (j.world_) return;
  j.world_ = this;
  j.index_ = static_cast<int>(joints_.size());
  joints_.push_back(&j);
  j.configured_ = false;
  j.own_ = j.gameObject().getComponent<Rigidbody2D>();
  if (!j.own_)
    std::fprintf(stderr, "physics: %s on '%s' needs a Rigidbody2D on the same object; it does nothing\n", j.typeName(),
                 j.gameObject().name().c_str());
  buildJoint(j);
}

void PhysicsWorld::removeJoint(Joint2D& j) {
  if (j.world_ != this) return;
  destroyJoint(j);
  if (j.anchorBody_) world_->DestroyBody(j.anchorBody_);
  j.anchorBody_ = nullptr;
  eraseSlot(joints_, j, j.index_, [](Joint2D& o) -> int& { return o.index_; });
  j.world_ = nullptr;
}

// Leaves the static anchor body in place, so a rebuild can use it again; removeJoint destroys it.
void PhysicsWorld::destroyJoint(Joint2D& j) {
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

// Drops the joints of a body that is no longer dynamic when their other end is not dynamic either.
// They stay registered, and buildJoint makes them again once an end can move.
void PhysicsWorld::dropIdleJoints(Rigidbody2D& rb) {
  if (!rb.body_ || rb.body_->GetType() == b2_dynamicBody) return;
  for (Joint2D* j : joints_) {
    b2Joint* made = j->joint_;
    if (!made || (made->GetBodyA() != rb.body_ && made->GetBodyB() != rb.body_)) continue;
    if (made->GetBodyA()->GetType() != b2_dynamicBody && made->GetBodyB()->GetType() != b2_dynamicBody)
      destroyJoint(*j);
  }
}

bool PhysicsWorld::buildJoint(Joint2D& j) {
  if (j.joint_) return true;
  if (!j.own_) j.own_ = j.gameObject().getComponent<Rigidbody2D>();  // added after the joint
  Rigidbody2D* own = j.own_;
  if (!own) return false;
  if (!own->world_ && own->enabled() && own->gameObject().activeInHierarchy()) createBody(*own);
  if (own->world_ != this || !own->body_) return false;

  Rigidbody2D* connected = nullptr;
  if (j.hasConnected_) {
    connected = j.connected_.get();
    // A connected body that is gone or outside this world keeps the joint waiting. A joint from a
    // body to itself is refused too.
    if (!connected || connected == own || connected->world_ != this || !connected->body_) return false;
  }
  // Neither end can move: the joint would do nothing, and Box2D would solve it into NaN. It is
  // built once one end is dynamic again.
  if (own->body_->GetType() != b2_dynamicBody && (!connected || connected->body_->GetType() != b2_dynamicBody))
    return false;
  bool configure = !j.configured_;
  PlanarPose ownPose = PlanarPose::of(own->transform());
  b2Vec2 ownAnchor =
      own->body_->GetWorldPoint(b2Vec2(toBodySpace(ownPose, j.anchor_).x, toBodySpace(ownPose, j.anchor_).y));
  b2Body* other;
  b2Vec2 otherAnchor;
  if (connected) {
    PlanarPose cp = PlanarPose::of(connected->transform());
    if (configure && j.autoAnchor_) {
      // Expresses this end's anchor in the connected body's frame and takes the object's scale out
      // again. With a scale of 2, a point 3 units from the body is stored as 1.5, and toBodySpace
      // below turns it back into 3.
      b2Vec2 local = connected->body_->GetLocalPoint(ownAnchor);
      j.connectedAnchor_ = fromBodySpace(cp, {local.x, local.y});
    }
    Vec2 inBody = toBodySpace(cp, j.connectedAnchor_);
    otherAnchor = connected->body_->GetWorldPoint(b2Vec2(inBody.x, inBody.y));
    other = connected->body_;
    // Built against the world before the body was connected: that anchor is no longer needed.
    if (j.anchorBody_) {
      world_->DestroyBody(j.anchorBody_);
      j.anchorBody_ = nullptr;
    }
  } else {
    if (configure && j.autoAnchor_) j.connectedAnchor_ = {ownAnchor.x, ownAnchor.y};
    if (!j.connectedAnchor_.isFinite()) j.connectedAnchor_ = {ownAnchor.x, ownAnchor.y};
    otherAnchor.Set(j.connectedAnchor_.x, j.connectedAnchor_.y);
    if (!j.anchorBody_) {
      b2BodyDef d;
      d.type = b2_staticBody;
      d.position = otherAnchor;
      j.anchorBody_ = world_->CreateBody(&d);
    } else {
      j.anchorBody_->SetTransform(otherAnchor, 0);
    }
    other = j.anchorBody_;
  }
  b2Joint* made = j.build(*world_, Joint2D::Ends{own->body_, other, ownAnchor, otherAnchor, configure});
  // Later rebuilds keep the measured anchors, angles and lengths until the joint is enabled again
  // or a setter resets this flag.
  j.configured_ = true;
  if (!made) return false;
  // SayGoodbye reads this pointer to find the component when a body takes the joint down with it.
  made->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
  j.joint_ = made;
  // Box2D does not wake bodies when a joint is created, so a sleeping body would ignore its new
  // joint.
  own->body_->SetAwake(true);
  return true;
}

void PhysicsWorld::moveJointAnchor(Joint2D& j) {
  if (!j.anchorBody_ || !j.connectedAnchor_.isFinite()) return;
  j.anchorBody_->SetTransform(b2Vec2(j.connectedAnchor_.x, j.connectedAnchor_.y), 0);
  // Moving a static body wakes nothing, so a body at rest would not follow the dragged anchor.
  if (j.own_ && j.own_->body_) j.own_->body_->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::syncTransforms() { pushTransforms(false, 0); }

// Brings Box2D up to date with the scene: pending shapes, the layer matrix, queued bodies, loose
// colliders and then unbuilt joints. With stepping false, as for the pointer, the velocity work
// for moves and frozen axes is left for the real step; dt is used only when stepping.
void PhysicsWorld::pushTransforms(bool stepping, float dt) {
  buildPending();
  // Contacts filtered under the old matrix would otherwise persist, so each fixture is asked to
  // filter again.
  if (PhysicsLayers::version() != layersVersion_) {
    layersVersion_ = PhysicsLayers::version();
    for (Collider2D* c : colliders_)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
  }
  // Bodies whose transform, layer or components changed, and those needing work around every
  // step; through them the colliders on their own object (most colliders).
  size_t keep = 0;
  for (size_t k = 0; k < dirtyBodies_.size(); ++k) {
    const int i = dirtyBodies_[k];
    BodySlot& slot = slots_[static_cast<size_t>(i)];
    Transform& t = *slot.tf;
    GameObject& g = t.gameObject();
    uint32_t stamp = t.changeStamp();
    int layer = g.layer();
    auto components = static_cast<uint32_t>(g.components().size());
    Rigidbody2D& rb = *bodies_[static_cast<size_t>(i)];
    // The body goes first, as the collider maps are computed against its transform.
    if (stamp != slot.stamp) {
      teleport(rb);
      for (Collider2D* c : rb.colliders_)
        if (c->own_) syncShape(*c);
    }
    if (layer != slot.layer) {
      slot.layer = layer;
      for (Collider2D* c : rb.colliders_)
        if (c->own_ && c->layer_ != layer) {
          c->layer_ = layer;
          for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
    }
    if (components != slot.components) {  // a component came: it may listen
      slot.components = components;
      for (Collider2D* c : rb.colliders_) c->refreshListeners();
    }
    if (!slot.special) {
      slot.queued = false;
      continue;
    }
    if (!stepping) {
      // Kept entries are packed to the front of the list while it is read; keep cannot overtake k.
      dirtyBodies_[keep++] = i;  // its work around the step is still to come
      continue;
    }
    slot.queued = false;  // the step's end queues it again while it stays special
    b2Body* b = slot.body;
    if (rb.hasMove_) {
      rb.savedVelocity_ = b->GetLinearVelocity();
      // The velocity that covers the distance in one step: from x = 1 to 1.5 in 0.02 s is 25 units
      // per second. The old velocity is saved so that afterStep can put it back.
      b->SetLinearVelocity((1.f / dt) * (rb.moveTarget_ - b->GetPosition()));
      b->SetAwake(true);
    }
    if (rb.hasMoveRotation_) {
      rb.savedAngularVelocity_ = b->GetAngularVelocity();
      // Turns the short way to the target within one step.
      b->SetAngularVelocity(std::remainder(rb.moveRotationTarget_ - b->GetAngle(), 2.f * b2_pi) / dt);
      b->SetAwake(true);
    }
    bool fx = hasFlag(rb.constraints_, RigidbodyConstraints::FreezePositionX);
    bool fy = hasFlag(rb.constraints_, RigidbodyConstraints::FreezePositionY);
    b2Vec2 v = b->GetLinearVelocity();
    // Frozen axes start the step at rest. The velocity is written only when something changes, to
    // leave other bodies undisturbed.
    if ((fx && v.x != 0) || (fy && v.y != 0)) {
      if (fx) v.x = 0;
      if (fy) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
  dirtyBodies_.resize(keep);
  // Colliders on their own static body or on a child of their body's object.
  for (size_t i = 0; i < loose_.size();) {
    Collider2D& c = *loose_[i];
    Transform& t = *c.tf_;
    int layer = t.gameObject().layer();
    if (layer != c.layer_) {
      c.layer_ = layer;
      for (b2Fixture* f : c.fixtures_) f->Refilter();
    }
    if (t.changeStamp() != c.stamp_ || (!c.host_ && !c.body_)) syncCollider(c);  // may take it out of this list
    c.refreshListeners();
    // If syncing took the collider out, the swap-remove put another one at i, which must be looked
    // at before moving on.
    if (i < loose_.size() && loose_[i] == &c) ++i;
  }
  for (size_t i = 0; i < joints_.size(); ++i)
    if (!joints_[i]->joint_) buildJoint(*joints_[i]);
  buildPending();  // colliders the loops above moved to another body
}

// Undoes the one-step velocities set before the step, then enforces the frozen axes. In this order
// a restored velocity along a frozen axis is cleared as well.
void PhysicsWorld::afterStep(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (rb.hasMove_) b->SetLinearVelocity(rb.savedVelocity_);
  if (rb.hasMoveRotation_) b->SetAngularVelocity(rb.savedAngularVelocity_);
  rb.hasMove_ = rb.hasMoveRotation_ = false;
  // Box2D has no per-axis lock: put the frozen coordinates back and drop that velocity.
  bool fx = hasFlag(rb.constraints_, RigidbodyConstraints::FreezePositionX);
  bool fy = hasFlag(rb.constraints_, RigidbodyConstraints::FreezePositionY);
  if (fx || fy) {
    b2Vec2 p = b->GetPosition(), q = p;
    if (fx) q.x = rb.frozen_.x;
    if (fy) q.y = rb.frozen_.y;
    if (!(q == p)) b->SetTransform(q, b->GetAngle());
    b2Vec2 v = b->GetLinearVelocity();
    if ((fx && v.x != 0) || (fy && v.y != 0)) {
      if (fx) v.x = 0;
      if (fy) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
  rb.refreshSpecial();
}

// Copies the bodies the step moved into their transforms. The first loop goes through the slots in
// index order, so a child may be written before its parent moves it; the passes after it settle
// such cases through the bodies queued by their watchers.
void PhysicsWorld::pullTransforms() {
  bool parents = false;
  constexpr size_t kAhead = 4;  // bodies and transforms are all over the heap: ask for them early
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (i + kAhead < slots_.size()) {
      __builtin_prefetch(slots_[i + kAhead].body);
      __builtin_prefetch(slots_[i + kAhead].tf, 1);
    }
    BodySlot& slot = slots_[i];
    if (slot.special) afterStep(*bodies_[i]);
    if (slot.isStatic) continue;
    b2Body* b = slot.body;
    // Sleeping and resting bodies still match their slot exactly and end here without touching the
    // transform.
    if (b->GetPosition() == slot.pos && b->GetAngle() == slot.angle) continue;
    if (!b->IsEnabled()) continue;
    // A kinematic body under a parent written earlier in this pass adds its own motion to that
    // move; a dynamic body goes where Box2D has it.
    bool touched = slot.tf->changeStamp() != slot.stamp;
    writePose(slot, slot.isKinematic && touched);
    parents = parents || !slot.tf->children().empty();
  }
  // Writing a parent moved its children, and told the watcher of each body below it: dynamic
  // bodies go back to where Box2D has them, the others follow their transform (a dart stuck in a
  // flying limb). Nothing to do when no written transform has children.
  bool wrote = parents;
  // Each pass can move bodies one level further down the hierarchy, so it repeats while something
  // was written, eight times at most.
  for (int pass = 0; pass < 8 && wrote; ++pass) {
    wrote = false;
    for (size_t k = 0; k < dirtyBodies_.size(); ++k) {
      const size_t i = static_cast<size_t>(dirtyBodies_[k]);
      BodySlot& slot = slots_[i];
      if (slot.tf->changeStamp() == slot.stamp) continue;
      if (!slot.isStatic && !slot.isKinematic && slot.body->IsEnabled()) {
        writePose(slot, false);
        wrote = true;
      } else {
        teleport(*bodies_[i]);
      }
    }
  }
  // The writes moved the colliders on children of bodies with them; that is no move to push next
  // step. (Colliders on a body's own object are looked at only when a script moves the body.)
  for (Collider2D* c : loose_)
    if (c->body_) c->stamp_ = c->tf_->changeStamp();
}

// The order is fixed: transforms go in before the step, results come out after it, and hooks run
// last, when Box2D is no longer stepping and game code may create or destroy bodies.
void PhysicsWorld::fixedStep(float dt) {
  unloading_ = nullptr;
  // Written this way round, the test also turns away a dt that is not a number.
  if (!(dt > 0)) return;
  pushTransforms(true, dt);
  world_->Step(dt, velocityIterations, positionIterations);
  pullTransforms();
  dispatch();
}

// ---------------------------------------------------------------------------------------------
// Hooks

bool PhysicsWorld::alive(const GameObject& g) const {
  if (!g.activeInHierarchy() || &g.scene() == unloading_) return false;
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return false;
  return true;
}

void PhysicsWorld::dispatch() {
  events_.clear();
  tracker_.collect(events_);
  for (size_t i = 0; i < events_.size(); ++i) {
    ContactTracker::Event e = events_[i];
    deliver(e);
  }
  events_.clear();
}

void PhysicsWorld::flushRemovals() {
  // Removals made by a hook append to the list the outer loop is still reading, so their exits
  // follow in order and the calls do not nest.
  if (flushing_) return;  // the outer flush picks up what nested removals add
  flushing_ = true;
  for (size_t i = 0; i < removals_.size(); ++i) {
    // Copied because a hook may remove a collider and so make removals_ reallocate during
    // delivery.
    ContactTracker::Event e = removals_[i];
    deliver(e);
  }
  removals_.clear();
  flushing_ = false;
}

// Exits are delivered even when a collider has already left the world. An enter that reaches
// neither side is handed back to the tracker, which can report it again later; a lost stay is
// dropped.
void PhysicsWorld::deliver(const ContactTracker::Event& e) {
  bool enterOrStay = e.kind != ContactTracker::Kind::Exit;
  if (enterOrStay && !(e.a->inWorld() && e.b->inWorld() && alive(e.a->gameObject()) && alive(e.b->gameObject()))) {
    if (e.kind == ContactTracker::Kind::Enter) tracker_.unreport(e.pair, e.serial);
    return;
  }
  deliverSide(*e.a, *e.b, e, e.routeA, e.normal, enterOrStay);
  deliverSide(*e.b, *e.a, e, e.routeB, -e.normal, enterOrStay);
}

// Tells one side about the contact, first on the collider's own object and then on the rigidbody
// object in route, if there is one. Normal and relative velocity are given from the receiver's
// view: the normal points towards the other collider, and the velocity is the other's minus its
// own.
void PhysicsWorld::deliverSide(Collider2D& self, Collider2D& other, const ContactTracker::Event& e, GameObject* route,
                               Vec2 normal, bool enterOrStay) {
  Vec2 relative = &self == e.a ? e.relative : -e.relative;
  Contact contact{&other.gameObject(), &other, &self, e.point, normal, relative};
  GameObject* targets[2] = {&self.gameObject(), route};
  for (GameObject* g : targets) {
    if (!g) continue;
    // Only a hook can take either side out of the world: look again after each hook that ran.
    bool checked = false;
    // The size is read again in each round, since a hook may add or remove components.
    for (size_t i = 0; i < g->components().size(); ++i) {
      if (!checked) {
        if (!alive(*g)) break;
        // If the other collider is gone, neither target should hear more, so this returns. A dead
        // target above only ends its own loop.
        if (enterOrStay && !(self.inWorld() && other.inWorld() && alive(other.gameObject()))) return;
        checked = true;
      }
      Component* c = g->components()[i].get();
      using K = ContactTracker::Kind;
      if (!(e.kind == K::Stay ? c->hasStayHooks() : c->hasContactHooks()) || !c->isActiveAndEnabled()) continue;
      checked = false;
      if (e.trigger) {
        if (e.kind == K::Enter) c->onTriggerEnter(contact);
        else if (e.kind == K::Stay) c->onTriggerStay(contact);
        else c->onTriggerExit(contact);
      } else {
        if (e.kind == K::Enter) c->onCollisionEnter(contact);
        else if (e.kind == K::Stay) c->onCollisionStay(contact);
        else c->onCollisionExit(contact);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pointer

void PhysicsWorld::sendPointer(GameObject& g, PointerHook which, const PointerEvent& ev) {
  for (size_t i = 0; i < g.components().size(); ++i) {
    if (!alive(g)) return;
    Component* c = g.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    switch (which) {
      case PointerHook::Down: c->onPointerDown(ev); break;
      case PointerHook::Drag: c->onPointerDrag(ev); break;
      case PointerHook::Up: c->onPointerUp(ev); break;
      case PointerHook::Enter: c->onPointerEnter(ev); break;
      case PointerHook::Exit: c->onPointerExit(ev); break;
    }
  }
}

void PhysicsWorld::pointerPhase() {
  // A pointer at rest and up has nothing to report (on a phone it is not even there).
  if (!Input::pointerHeld() && !Input::pointerUp() && !Input::pointerMoved()) return;
  // Scripts may have moved objects since the last step, and the hit test below should see them
  // where they are now.
  syncTransforms();
  Vec3 w = Input::pointerWorld();
  PointerEvent ev{Input::pointerScreen(), w.xy()};
  Collider2D* hit = ev.world.isFinite() ? overlapPoint(ev.world) : nullptr;
  GameObject* over = hit ? &hit->gameObject() : nullptr;
  GameObject* was = hovered_.get();
  if (over != was) {
    // Updated before the hooks run, so a hook that unloads a scene finds the new state and can
    // clear it.
    hovered_ = over;
    if (was) sendPointer(*was, PointerHook::Exit, ev);
    if (over) sendPointer(*over, PointerHook::Enter, ev);
  }
  if (Input::pointerDown()) {
    // The object under the press receives the drags and the release even after the pointer has
    // left it. Pressing on empty space stores null, and nothing is sent until the next press.
    pressed_ = over;
    if (over) sendPointer(*over, PointerHook::Down, ev);
  } else if (Input::pointerHeld() && Input::pointerMoved()) {
    if (GameObject* p = pressed_.get()) sendPointer(*p, PointerHook::Drag, ev);
  }
  if (Input::pointerUp()) {
    GameObject* p = pressed_.get();
    // Cleared before the hook runs, so the press is already over for code called from onPointerUp.
    pressed_.reset();
    if (p) sendPointer(*p, PointerHook::Up, ev);
  }
}

void PhysicsWorld::endFrame() { unloading_ = nullptr; }

// From here until endFrame or the next fixed step, alive refuses objects of this scene, which
// keeps hooks from running on them while it is torn down.
void PhysicsWorld::sceneUnloading(Scene& scene) {
  unloading_ = &scene;
  if (GameObject* g = hovered_.get(); g && &g->scene() == &scene) hovered_.reset();
  if (GameObject* g = pressed_.get(); g && &g->scene() == &scene) pressed_.reset();
}

// ---------------------------------------------------------------------------------------------
// Queries

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, int mask) {
  buildPending();
  if (!point.isFinite()) return nullptr;
  query_.point(*world_, point, mask, true);
  return query_.colliders().empty() ? nullptr : query_.colliders().front();
}

Collider2D* PhysicsWorld::overlapCircle(Vec2 center, float radius, int mask) {
  buildPending();
  if (!center.isFinite()) return nullptr;
  b2CircleShape s;
  // A negative or non-finite radius counts as 0, which tests the centre point.
  s.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
  query_.shape(*world_, s, xf, mask, true);
  return query_.colliders().empty() ? nullptr : query_.colliders().front();
}

int PhysicsWorld::overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, int mask) {
  buildPending();
  out.clear();
  if (!center.isFinite()) return 0;
  b2CircleShape s;
  s.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(0));
  query_.shape(*world_, s, xf, mask, false);
  out.assign(query_.colliders().begin(), query_.colliders().end());
  return static_cast<int>(out.size());
}

Collider2D* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, int mask) {
  buildPending();
  if (!center.isFinite() || !size.isFinite() || !std::isfinite(angleDegrees)) return nullptr;
  b2PolygonShape s;
  // Box2D takes half sizes, so 2 by 1 becomes 1 and 0.5. The absolute value accepts negative
  // sizes, and the lower bound keeps a zero size from making a degenerate polygon.
  s.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
  b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDegrees * Mathf::Deg2Rad));
  query_.shape(*world_, s, xf, mask, true);
  return query_.colliders().empty() ? nullptr : query_.colliders().front();
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
  buildPending();
  if (!origin.isFinite()) return {};
  Vec2 n = direction.isFinite() ? direction.normalized() : Vec2{};
  // A negative distance also gives 0, and an infinite one is cut to kMaxRay.
  float len = distance > 0 ? std::min(distance, kMaxRay) : 0.f;  // NaN reads as 0
  if (n.sqrLength() == 0 || len == 0) {
    // No direction or no length: Box2D cannot trace it, so it is a test of the origin.
    Collider2D* c = overlapPoint(origin, mask);
    return c ? RaycastHit2D{c, origin, {}, 0.f, 0.f} : RaycastHit2D{};
  }
  query_.ray(*world_, origin, origin + n * len, mask, true);
  return query_.hits().empty() ? RaycastHit2D{} : query_.hits().front();
}

int PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out, int mask) {
  buildPending();
  out.clear();
  if (!origin.isFinite()) return 0;
  Vec2 n = direction.isFinite() ? direction.normalized() : Vec2{};
  float len = distance > 0 ? std::min(distance, kMaxRay) : 0.f;
  // As in raycast, a ray without direction or length becomes a point test, here with one hit at
  // distance 0 for each collider found.
  if (n.sqrLength() == 0 || len == 0) {
    query_.point(*world_, origin, mask, false);
    for (Collider2D* c : query_.colliders()) out.push_back({c, origin, {}, 0.f, 0.f});
    return static_cast<int>(out.size());
  }
  query_.ray(*world_, origin, origin + n * len, mask, false);
  out.assign(query_.hits().begin(), query_.hits().end());
  return static_cast<int>(out.size());
}

// The difference serves as both direction and length, so equal end points turn into a point test.
// Lines longer than kMaxRay are cut short by raycast.
RaycastHit2D PhysicsWorld::linecast(Vec2 from, Vec2 to, int mask) {
  Vec2 d = to - from;
  return raycast(from, d, d.length(), mask);
}

}  // namespace bk
