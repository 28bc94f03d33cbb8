/*
 * Filters contacts by tag, speed and time since the last counted hit, then passes a counted one on
 * to damage, wound, sound and effect. The wait is shared by all body parts, since one last_ serves
 * the whole gadget.
 */
#include "game/weapons/toys/ToyHit.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void ToyHit::awake() { DamageData = DataDamage::Load(index_Level); }

void ToyHit::onEnable() {
  hits = 0;
  // Far enough back that the first hit after a reuse never waits.
  last_ = -1e9;
}

void ToyHit::onCollisionEnter(const Contact& c) {
  GameObject* o = c.other;
  if (!o || !(o->compareTag(Ulit::BodyA) || o->compareTag(Ulit::BodyN))) return;
  if (c.relativeVelocity.length() < MinSpeed || Time::time() - last_ < Rest) return;
  // Set only past the filters, so a soft touch does not start the wait.
  last_ = Time::time();
  ++hits;
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  BodyDispatch::Impact(o);
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHitMouse(c.point.x, c.point.y, 0);
}

bool ToyHit::snapshot(nlohmann::json& out) const {
  out["hits"] = hits;
  out["damage"] = DamageData.damage;
  return true;
}

}  // namespace bk
