#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// The piranha's swim while it is aimed: it turns toward the finger and follows it once the finger
// is farther than DisMax, until it is thrown.
class CaPiranha : public WeaponCTL {
 public:
  bool checkBullet = false;  // follows the pointer while true
  float DisMax = 2;

  void onEnable() override { checkBullet = true; }
  void ActionWeapon() override;
  const char* typeName() const override { return "CaPiranha"; }

 protected:
  const char* mode() const override { return checkBullet ? "following" : "thrown"; }
};

}  // namespace bk
