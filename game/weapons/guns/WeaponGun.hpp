#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// The assault rifle: one rifle bullet per interval, the flash on ObjGunEff, a line of aiming dots
// and the held-gun loop sound while it is out.
class WeaponGun : public WeaponCTL {
 public:
  Ref<GameObject> ObjGunEff;
  float numberDirec = 0;
  float AddDisGunDirec = 0.5f;
  float distanceDireGun = 0;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void ActionWeapon() override;
  const char* typeName() const override { return "WeaponGun"; }

 protected:
  const char* mode() const override { return "rifle"; }
};

}  // namespace bk
