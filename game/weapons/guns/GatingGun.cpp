/*
 * Fires bullets on the shared shot timer while the shaking runs on its own, on each ActionWeapon
 * call. Lifting the finger returns the backdrop to idle.
 */
#include "game/weapons/guns/GatingGun.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

void GatingGun::awake() { makeDots(ObjGunEff.get(), numberDirec, AddDisGunDirec, distanceDireGun); }

void GatingGun::onEnable() { startSequence(fadeDots()); }

void GatingGun::update() {
  WeaponCTL::update();
  if (Input::pointerUp() && MapRung::Ins) MapRung::Ins->Idle();
}

void GatingGun::ActionWeapon() {
  aimAndMove();
  // Only sound, bullet and flash wait for the interval; moving the shaking in here would make it
  // stutter between shots.
  if (shotDue()) {
    if (SoundManager::Ins) SoundManager::Ins->ActionBullet(1);
    if (CreateFix::Ins && ObjGun.get()) CreateFix::Ins->CreateBulletGatiing(ObjGun->transform());
    CreateEffGun(ObjGunEff.get());
  }
  if (MapRung::Ins) MapRung::Ins->Rung_S();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

}  // namespace bk
