/*
 * Looks ahead of a thrown piranha and, on a body part, turns it from a flying body into a rider
 * that deals repeated damage. Enabling clears the last use and books the return to the pool.
 * update() casts the probe each frame but acts on it only while isEatPl is set; bite() then clears
 * that flag, attaches the piranha and starts the damage sequence.
 */
#include "game/weapons/creatures/ColliderPiraha.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
bool biteLayer(int layer) {
  for (std::string_view n : {Ulit::Body, Ulit::HandLeft, Ulit::HandRight, Ulit::FootLeft, Ulit::FootRight})
    if (layer == PhysicsLayers::id(n)) return true;
  return false;
}
}  // namespace

void ColliderPiraha::awake() {
  if (!rb2d) rb2d = gameObject().getComponent<Rigidbody2D>();
  if (!Coli) Coli = gameObject().getComponent<Collider2D>();
  DamageData = DataDamage::Load(index_Level);
  hits_.reserve(8);
}

void ColliderPiraha::onEnable() {
  // Undoes the trigger state that a bite in an earlier use left behind.
  if (Collider2D* c = Coli.get()) c->setTrigger(false);
  DamaTime = 0;
  isEatPl = biting_ = false;
  target_.clear();
  bites_ = 0;
  Dia();
}

void ColliderPiraha::Dia() {
  // Detached on return because by then the piranha may be a child of the part it bit.
  gameObject().scene().runtime().pool().despawn(&gameObject(), LifeSeconds, {.unparent = true});
}

void ColliderPiraha::update() {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return;
  Vec3 at = transform().position(), nose = transform().right();
  // Every layer, but not the piranha itself: the probe starts inside its own body.
  OnHit = {};
  world->raycastAll(at.xy(), nose.xy(), Distance, hits_);
  for (const RaycastHit2D& h : hits_) {
    // Hits on its own body or on its children are passed over, and the first other hit is kept; if
    // none is left, OnHit stays empty.
    if (h.collider->attachedRigidbody() == rb2d.get() || h.collider->gameObject().transform().isChildOf(&transform()))
      continue;
    OnHit = h;
    break;
  }
  if (!OnHit || !isEatPl) return;
  GameObject* g = &OnHit.collider->gameObject();
  if (biteLayer(g->layer())) bite(g);
  else if (g->tag() == Ulit::CharacAni && ChangeAni::Ins) ChangeAni::Ins->ActionAtive();
}

void ColliderPiraha::bite(GameObject* part) {
  // Disarmed first, so later frames cannot start a second bite or a second damage sequence.
  isEatPl = false;
  biting_ = true;
  target_ = part->name();
  if (Collider2D* c = Coli.get()) c->setTrigger(true);
  if (Rigidbody2D* rb = rb2d.get()) {
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({});
    rb->setAngularVelocity(0);
  }
  transform().setParent(&part->transform(), true);
  // Set after the parenting, so the offset is measured from the part: with the default spread, x
  // falls within 0.45 and y within 0.1 of its middle.
  transform().setLocalPosition(
      {Random::range(-BiteSpread.x, BiteSpread.x), Random::range(-BiteSpread.y, BiteSpread.y), 0});
  startSequence(MatMauDanDan());
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
}

Sequence ColliderPiraha::MatMauDanDan() {
  while (DamaTime < 3) {
    // Damage comes before the pause, so the first bite does not wait 0.3 s.
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    ++bites_;
    DamaTime += Time::deltaTime();
    co_await NextFrame();
    co_await Seconds(BitePause);
  }
  DamaTime = 0;
  gameObject().scene().runtime().pool().despawn(&gameObject(), 0, {.unparent = true});
}

const char* ColliderPiraha::phase() const {
  // Checked first because isEatPl is already false during a bite, which would otherwise read as
  // "waiting".
  if (biting_) return "biting";
  return isEatPl ? "armed" : "waiting";
}

bool ColliderPiraha::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["targetPart"] = target_;
  out["bites"] = bites_;
  out["DamaTime"] = DamaTime;
  return true;
}

}  // namespace bk
