/*
 * Enabling the component fixes a blast time and starts a sequence that waits for it, explodes and
 * returns the object to the pool after a delay. isCheckType selects between a random fuse with an
 * extra sound and the fixed muntiner fuse; the blast itself is the same for both.
 */
#include "game/weapons/explosives/ClusterStatus.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"

namespace bk {

void ClusterStatus::awake() { DamageData = DataDamage::Load(index_Level); }

void ClusterStatus::onEnable() {
  exploded_ = false;
  // The random range makes grenades that are enabled together go off at different moments.
  float fuse = isCheckType ? Random::range(kFuseMin, kFuseMax) : muntiner;
  blastAt_ = Time::time() + fuse;
  startSequence(EventBomb());
}

Sequence ClusterStatus::EventBomb() {
  // The wait is derived from blastAt_, so the blast and the reported fuseLeft share one deadline.
  co_await Seconds(static_cast<float>(blastAt_ - Time::time()));
  if (isCheckType && SoundManager::Ins) SoundManager::Ins->onBoomNo(SoundManager::Ins->bomm);
  ActionBomb();
  // Both kinds leave after their blast: a spent grenade left lying would pile up with every bomb.
  GameObject& g = gameObject();
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g, kReturnAfter);
}

void ClusterStatus::ActionBomb() {
  exploded_ = true;
  if (CreateEffect::Ins) CreateEffect::Ins->CFFboom(transform());
  if (CameraShake::Ins) CameraShake::Ins->ShakeBoomClum(0.05f, 0.8f);
  blast_.Explode(transform().position(), radio, Force, DamageData.damage, RadialBlast::Parts::Hurt);
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
  AchievmentS();
  RadialBlast::unmute();
}

bool ClusterStatus::snapshot(nlohmann::json& out) const {
  out["isCheckType"] = isCheckType;
  // Drops below zero after the blast, while the spent grenade waits for its return to the pool.
  out["fuseLeft"] = static_cast<float>(blastAt_ - Time::time());
  out["exploded"] = exploded_;
  return true;
}

}  // namespace bk
