#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// The gatling gun: gatling bullets on a short interval, the backdrop shaking and the phone
// buzzing on every held frame, settling when the finger lifts.
class GatingGun : public WeaponCTL {
 public:
  Ref<GameObject> ObjGunEff;
  float numberDirec = 0;
  float AddDisGunDirec = 0.5f;
  float distanceDireGun = 0;

  void awake() override;
  void onEnable() override;
  void update() override;
  void ActionWeapon() override;
  const char* typeName() const override { return "GatingGun"; }

 protected:
  const char* mode() const override { return "gatling"; }
};

}  // namespace bk
