/*
 * Lets the finger drag the cone by two springs and turns fast hits on the character into bites.
 * update moves the spring anchors while check is set and caps the speed; releasing the finger only
 * disables the springs. Collisions count once the last scoop is off, and Number then steps through
 * Creams, with the edge collider rebuilt after each sprite change.
 */
#include "game/weapons/food/IceCream.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/food/AutoRenderEdgeCollider2d.hpp"
#include "game/weapons/food/CreamChild.hpp"

namespace bk {

void IceCream::awake() {
  rigi = gameObject().getComponent<Rigidbody2D>();
  iceCreamSprite = gameObject().getComponent<SpriteRenderer>();
  DamageData = DataDamage::Load(index_Level);
}

void IceCream::onEnable() {
  Number = 0;
  knocks = 0;
  Transform& t = transform();
  // Scoops switched off during the last use come back with the cone.
  for (int i = 0; i < t.childCount(); ++i) t.child(i)->gameObject().setActive(true);
  if (SpriteRenderer* sr = iceCreamSprite.get(); sr && !Creams.empty()) sr->setSprite(Creams[0]);
  if (AutoRenderEdgeCollider2d* a = autoRenderEdgeCollider2D.get()) a->RenderCollider();
  hold(false);
}

bool IceCream::pressedOnMe() const {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world || Input::pointerOverUi()) return false;
  Collider2D* c = world->overlapPoint(Input::pointerWorld().xy());
  // The cone or any of its scoops.
  return c && c->attachedRigidbody() && c->attachedRigidbody() == rigi.get();
}

// Keeps check and both springs in step; a spring already in the wanted state is left alone.
void IceCream::hold(bool on) {
  check = on;
  for (SpringJoint2D* s : {springJoint_One.get(), springJoint_Two.get()})
    if (s && s->enabled() != on) s->setEnabled(on);
}

void IceCream::follow() {
  Vec3 w = Input::pointerWorld();
  // MaxCurrentY is a lower bound: a pointer at y -9 is held at -7.5, so the cone is not pulled
  // below that height.
  MousePos = {w.x, std::max(w.y, MaxCurrentY), 0};
  for (SpringJoint2D* s : {springJoint_One.get(), springJoint_Two.get()})
    if (s) s->setConnectedAnchor(MousePos.xy());
}

void IceCream::update() {
  if (Input::pointerDown() && !(MainUi::Ins && MainUi::Ins->IsClick) && pressedOnMe()) {
    // Anchors move to the finger before the springs switch on, otherwise they would first pull
    // towards the previous anchor.
    follow();
    hold(true);
  }
  if (!check) return;
  if (Input::pointerUp()) {
    hold(false);  // it flies on with what the swing gave it
    return;
  }
  follow();
  if (Rigidbody2D* rb = rigi.get()) {
    Vec2 v = rb->velocity();
    // Each axis is capped by itself: (100, -20) becomes (80, -20), and a diagonal swing can still
    // reach about 113.
    Vec2 c{std::clamp(v.x, -kMaxHeldSpeed, kMaxHeldSpeed), std::clamp(v.y, -kMaxHeldSpeed, kMaxHeldSpeed)};
    if (c.x != v.x || c.y != v.y) rb->setVelocity(c);
  }
}

void IceCream::onCollisionEnter(const Contact& c) {
  GameObject* o = c.other;
  if (!o || !(o->compareTag(Ulit::BodyA) || o->compareTag(Ulit::BodyN))) return;
  // Only the bare cone knocks: a scoop's own contact reaches here too while scoops are on.
  CreamChild* last = creamChildEnd.get();
  if (last && !last->isCollider) return;
  Rigidbody2D* rb = rigi.get();
  // Spin counts in either direction: -350 passes, exactly 300 does not.
  if (!rb || std::fabs(rb->angularVelocity()) <= kHardTurn) return;
  // Counted before the limit below, so knocks keeps rising and sounding after the last look is
  // reached.
  ++knocks;
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  // With four looks Number stops at 3. The cast to int comes before the subtraction, so an empty
  // Creams gives -1 and returns here instead of wrapping to a huge unsigned value.
  if (Number >= static_cast<int>(Creams.size()) - 1) return;
  ++Number;
  Vec3 p = transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFKem(p.x, p.y, p.z);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(1);
  if (SpriteRenderer* sr = iceCreamSprite.get()) sr->setSprite(Creams[Number]);
  if (AutoRenderEdgeCollider2d* a = autoRenderEdgeCollider2D.get()) a->RenderCollider();
  ImpactHit(o);
}

// A light touch: it needs neither spin nor bare cone, unlike the collision above.
void IceCream::onTriggerEnter(const Contact& c) {
  if (c.other && c.other->compareTag(Ulit::CharacAni) && HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
}

void IceCream::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

bool IceCream::snapshot(nlohmann::json& out) const {
  out["Number"] = Number;
  out["check"] = check;
  out["knocks"] = knocks;
  int off = 0;
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (auto* s = t.child(i)->gameObject().getComponent<CreamChild>(); s && s->isCollider) ++off;
  out["scoopsOff"] = off;
  if (const Rigidbody2D* rb = rigi.get()) {
    out["speed"] = rb->velocity().length();
    out["spin"] = rb->angularVelocity();
  }
  return true;
}

}  // namespace bk
