/*
 * Fires shells on the timer inherited from WeaponCTL, with the backdrop, sound and vibration
 * following each shot. ActionWeapon aims first, so a shell leaves from the muzzle's updated pose.
 */
#include "game/weapons/food/watermelon.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

void watermelon::onEnable() {
  // A pooled bazooka starts its interval afresh.
  TimeBulletInput = 0;
  shots = 0;
}

void watermelon::onDisable() {
  if (MapRung::Ins) MapRung::Ins->Idle();
}

void watermelon::ActionWeapon() {
  aimAndMove();
  BulletDuaHau();
}

void watermelon::BulletDuaHau() {
  if (!shotDue()) return;
  GameObject* gun = ObjGun.get();
  if (CreateFix::Ins && gun) CreateFix::Ins->CreateBulletDuaHau(gun->transform());
  // Counts shots that came due, even if no spawner or muzzle was there to create the shell.
  ++shots;
  if (MapRung::Ins) MapRung::Ins->Rung_S();
  if (SoundManager::Ins) SoundManager::Ins->ActionBullet(1);
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

bool watermelon::snapshot(nlohmann::json& out) const {
  WeaponCTL::snapshot(out);
  out["shots"] = shots;
  return true;
}

}  // namespace bk
