/*
 * Decides by spin whether a collision with a body part counts as a hit: fixedUpdate() stores the
 * spin before the step, and onCollisionEnter() weighs it together with the current one.
 */
#include "game/weapons/toys/BallColliderS.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void BallColliderS::awake() {
  rb2d = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

void BallColliderS::fixedUpdate() {
  if (Rigidbody2D* rb = rb2d.get()) spinBefore_ = rb->angularVelocity();
}

void BallColliderS::onCollisionEnter(const Contact& c) {
  GameObject* o = c.other;
  Rigidbody2D* rb = rb2d.get();
  if (!o || !rb || !(o->compareTag(Ulit::BodyA) || o->compareTag(Ulit::BodyN))) return;
  // The larger value decides: 1200 before and 700 after the knock still hurts, exactly 1000 does
  // not. The sign counts, so a clockwise spin of -1500 never passes.
  if (std::max(spinBefore_, rb->angularVelocity()) <= kHurtingSpin) return;
  ++hits;
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  if (ChangeAni::Ins) ChangeAni::Ins->ActionAtiveChar();
  ImpactHit(o);
}

void BallColliderS::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

bool BallColliderS::snapshot(nlohmann::json& out) const {
  out["hits"] = hits;
  const Rigidbody2D* rb = rb2d.get();
  out["spin"] = rb ? rb->angularVelocity() : 0.f;
  return true;
}

}  // namespace bk
