#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// The triple shot: three pellets per interval along the facings of its three direction nodes.
class SocGun : public WeaponCTL {
 public:
  Ref<GameObject> ObjDirecGun_One, ObjDirecGun_Two, ObjDirecGun_Three;

  void onEnable() override;
  void onDisable() override;
  void ActionWeapon() override;
  const char* typeName() const override { return "SocGun"; }

 protected:
  const char* mode() const override { return "shotgun"; }
};

}  // namespace bk
