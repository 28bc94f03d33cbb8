/*
 * Throws a star the moment it is enabled and follows it with flags: check while it spins, stuck_
 * from the hit on, checkGround one second later. A collision either sticks it in a body part or
 * sends it to the pool by way of ActionActive. Once settled, the star uses onTriggerEnter to knock
 * other stars away.
 */
#include "game/weapons/blades/FleshRipper.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/blades/StickKit.hpp"

namespace bk {

void FleshRipper::awake() {
  rigi = gameObject().getComponent<Rigidbody2D>();
  Coli = gameObject().getComponent<Collider2D>();
  DamageData = DataDamage::Load(index_Level);
}

void FleshRipper::onEnable() {
  check = true;
  stuck_ = false;
  Rigidbody2D* rb = rigi.get();
  // Dynamic before the velocity: switching from kinematic would stop the throw.
  if (rb) rb->setBodyType(BodyType::Dynamic);
  // The throw is the whole offset to the torso times AddForce, so it is faster from farther away:
  // an offset of (3, 4) at factor 2 gives (6, 8).
  Vec2 v;
  if (Body::Ins && Body::Ins->gameObject().activeInHierarchy()) {
    Diff = Body::Ins->transform().position() - transform().position();
    v = Vec2{Diff.x, Diff.y} * AddForce;
  } else {
    // With no active torso to aim at, the star follows its own axes; unrotated and at factor 2 it
    // leaves with (2, 1).
    v = transform().up().xy() * (AddForce * 0.5f) + transform().right().xy() * AddForce;
  }
  if (rb) {
    rb->setAngularVelocity(0);
    rb->setVelocity(v);
  }
  if (SoundManager::Ins) SoundManager::Ins->ActionArrow(1);
  checkGround = false;
  if (Collider2D* c = Coli.get()) c->setTrigger(false);
}

void FleshRipper::update() {
  if (!check) return;
  // Turning the child and not the body keeps the star's own up and right axes, which set throw
  // directions, free of the spin.
  if (Transform* look = transform().child(0)) look->rotate({0, 0, Speed});
}

void FleshRipper::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

void FleshRipper::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  if (!other) return;
  const std::string& tag = other->tag();
  if ((tag == Ulit::BodyA || tag == Ulit::BodyN) && !checkGround) {
    check = false;
    stuck_ = true;
    StickKit::Stick(gameObject(), rigi.get(), Coli.get(), other);
    ImpactHit(other);
    StickKit::Hurt(DamageData.damage, false);
    startSequence(ActionCheckGround());
  }
  // A settled star ignores Ground but still goes back to the pool on DiffenGround.
  if ((tag == Ulit::Ground && !checkGround) || tag == Ulit::DiffenGround) ActionActive(&gameObject(), 2);
}

Sequence FleshRipper::ActionCheckGround() {
  // Until this wait ends the star cannot knock others away, and the starSettled hook reports
  // false.
  co_await Seconds(kSettleSeconds);
  checkGround = true;
}

void FleshRipper::onTriggerEnter(const Contact& c) {
  if (!checkGround || !c.other) return;
  FleshRipper* incoming = c.other->getComponent<FleshRipper>();
  if (!incoming || incoming == this) return;
  Randoms = static_cast<float>(Random::range(0, 100));
  // A draw of 29 knocks the star off, a draw of 30 leaves it alone.
  if (Randoms >= kKnockOffPercent) return;
  GameObject& g = incoming->gameObject();
  // Detached first, so that the part that may carry the incoming star no longer moves it.
  g.transform().setParent(nullptr, true);
  if (Collider2D* col = incoming->Coli.get()) col->setTrigger(false);
  if (Rigidbody2D* rb = incoming->rigi.get()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity(g.transform().up().xy() * 100.f);
  }
  ActionActive(&g, 1);
}

void FleshRipper::ActionActive(GameObject* oobj, float time) {
  // An object that is already switched off is not despawned again.
  if (oobj && oobj->activeSelf()) gameObject().scene().runtime().pool().despawn(oobj, time);
}

bool FleshRipper::snapshot(nlohmann::json& out) const {
  Transform* p = transform().parent();
  out["stuckTo"] = stuck_ && p ? nlohmann::json(p->gameObject().name()) : nlohmann::json(nullptr);
  out["spinning"] = check;
  out["checkGround"] = checkGround;
  return true;
}

}  // namespace bk
