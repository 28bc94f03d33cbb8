/*
 * Turns a blade's contact with a body part into a hit, taking the damage from the record loaded at
 * awake and then raising reaction, sparks, voice, damage and blood in turn.
 */
#include "game/weapons/robots/SwaderRobot.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

// The record is read once, so index_Level has to be set before awake.
void SwaderRobot::awake() { DamageData = DataDamage::Load(index_Level); }

void SwaderRobot::onCollisionEnter(const Contact& c) {
  GameObject* part = c.other;
  if (!WeaponKit::IsBodyPart(part)) return;
  ImpactHit(part);
  // Each singleton and hook is tested by itself: a scene without one loses only that share of the
  // hit.
  if (CreateEffect::Ins) CreateEffect::Ins->CFFSawder(part->transform());
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
  if (SoundManager::Ins) SoundManager::Ins->ActionLanh_Chars();
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  if (HpBodyCTL::bloodEff) HpBodyCTL::bloodEff(part->transform().position());
  ++cuts_;
}

void SwaderRobot::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

bool SwaderRobot::snapshot(nlohmann::json& out) const {
  out["cuts"] = cuts_;
  out["damage"] = DamageData.damage;
  return true;
}

}  // namespace bk
