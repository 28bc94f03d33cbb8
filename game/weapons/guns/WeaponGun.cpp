/*
 * Fires single bullets with the shared aiming of WeaponCTL. The dots are built in awake, and
 * enabling restarts their fade and the loop sound.
 */
#include "game/weapons/guns/WeaponGun.hpp"

#include "engine/core/GameObject.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

void WeaponGun::awake() {
  GameObject* eff = ObjGunEff.get();
  makeDots(eff ? eff : ObjGun.get(), numberDirec, AddDisGunDirec, distanceDireGun);
}

void WeaponGun::onEnable() {
  startSequence(fadeDots());
  if (SoundManager::Ins) SoundManager::Ins->StartBullet(1);
}

void WeaponGun::onDisable() {
  if (SoundManager::Ins) SoundManager::Ins->StartBullet(0);
}

void WeaponGun::ActionWeapon() {
  aimAndMove();
  GameObject* eff = ObjGunEff.get();
  // Without a separate flash node the shared shot is used, which flashes on ObjGun. Only one path
  // may call shotDue per frame, or the timer would advance twice.
  if (!eff) {
    BulletAction();
    return;
  }
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionBullet(1);
  if (CreateFix::Ins && ObjGun.get()) CreateFix::Ins->CreateBulletWeapon(ObjGun->transform());
  CreateEffGun(eff);
}

}  // namespace bk
