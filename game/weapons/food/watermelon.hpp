#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// The watermelon bazooka: held under the finger like a gun, it lobs a watermelon shell from its
// muzzle every timeBulletOut seconds, shaking the backdrop with each shot.
class watermelon : public WeaponCTL {
 public:
  void onEnable() override;
  void onDisable() override;
  void ActionWeapon() override;
  // Fires a shell when one is due.
  void BulletDuaHau();
  int shots = 0;

  const char* typeName() const override { return "watermelon"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  const char* mode() const override { return "watermelon"; }
};

}  // namespace bk
