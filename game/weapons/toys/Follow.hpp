#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// Makes a thrown toy follow the finger while it is being aimed: it moves only once the finger is
// farther than DisMax, and stops following when it is thrown.
class Follow : public WeaponCTL {
 public:
  bool checkBullet = true;
  float DisMax = 0.5f;

  void onEnable() override { checkBullet = true; }
  void ActionWeapon() override;

  const char* typeName() const override { return "Follow"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  const char* mode() const override { return "follow"; }
};

}  // namespace bk
