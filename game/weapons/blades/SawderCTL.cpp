/*
 * Turns the saw each frame and makes a body part it touches pay for the contact. Number is the
 * shared spin: onEnable resets it, and both spin() and ActionWeapon() push it toward Max and turn
 * the sprite by it. Enabling also starts the sound sequence, which switches the motor loop on
 * after a delay; disabling switches it off.
 */
#include "game/weapons/blades/SawderCTL.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void SawderCTL::awake() { DamageData = DataDamage::Load(index_Level); }

void SawderCTL::onEnable() {
  Number = kStartSpin;
  loopOn_ = false;
  startSequence(CuaMayStart());
}

Sequence SawderCTL::CuaMayStart() {
  if (SoundManager::Ins) SoundManager::Ins->StartCuaMay();
  co_await Seconds(kLoopDelay);
  loopOn_ = true;
  if (SoundManager::Ins) SoundManager::Ins->ActionMayCua(1);
}

void SawderCTL::onDisable() {
  loopOn_ = false;
  if (SoundManager::Ins) SoundManager::Ins->ActionMayCua(0);
}

void SawderCTL::spin() {
  // Max is the lower bound because the spin is negative: from -2, losing 1 per second here, it
  // reaches -12 after 10 s.
  Number = std::clamp(Number - Time::deltaTime(), Max, 0.f);
  transform().rotate({0, 0, Number});
}

void SawderCTL::update() {
  if (MainUi::Ins && MainUi::Ins->IsClick) {
    gameObject().scene().runtime().pool().despawn(&gameObject());
    // Leaving here keeps the saw from moving or spinning once it has been handed to the pool.
    return;
  }
  WeaponCTL::update();
  spin();
}

void SawderCTL::ActionWeapon() {
  // The same step as in spin(), so a frame that runs both lowers Number twice and turns the saw
  // twice.
  Number = std::clamp(Number - Time::deltaTime(), Max, 0.f);
  // MaxCurrentY is a floor: a finger below it still moves the saw sideways.
  transform().setPosition({camMou.x, std::max(camMou.y, MaxCurrentY), 0});
  transform().rotate({0, 0, Number});
}

void SawderCTL::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

void SawderCTL::onTriggerEnter(const Contact& c) {
  GameObject* other = c.other;
  if (!other || !(other->tag() == Ulit::BodyA || other->tag() == Ulit::BodyN)) return;
  ++cuts_;
  ImpactHit(other);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFSawder(other->transform());
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
  if (SoundManager::Ins) SoundManager::Ins->ActionLanh_Chars();
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  if (HpBodyCTL::bloodEff) HpBodyCTL::bloodEff(other->transform().position());
}

bool SawderCTL::snapshot(nlohmann::json& out) const {
  WeaponCTL::snapshot(out);
  out["Number"] = Number;
  out["loop"] = loopOn_;
  out["cuts"] = cuts_;
  return true;
}

}  // namespace bk
