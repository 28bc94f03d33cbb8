/*
 * Fires one pellet per direction node on each due shot, using the aiming and the shot timer of
 * WeaponCTL, and switches a gun sound on and off with the object.
 */
#include "game/weapons/guns/SocGun.hpp"

#include "engine/core/GameObject.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

void SocGun::onEnable() {
  if (SoundManager::Ins) SoundManager::Ins->StartBullet(1);
}

void SocGun::onDisable() {
  if (SoundManager::Ins) SoundManager::Ins->StartBullet(0);
}

void SocGun::ActionWeapon() {
  aimAndMove();
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->BulletSocGun(1);
  GameObject* gun = ObjGun.get();
  if (CreateFix::Ins && gun) {
    // A missing node costs only its own pellet; the sound and flash still happen.
    for (GameObject* d : {ObjDirecGun_One.get(), ObjDirecGun_Two.get(), ObjDirecGun_Three.get()})
      if (d) CreateFix::Ins->CreateBulletWeaponSoc(gun->transform(), d->transform());
  }
  CreateEffGun(gun);
}

}  // namespace bk
