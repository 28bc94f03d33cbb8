#pragma once
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// Keeps a grenade under the finger while it is aimed: it moves toward the pointer (never below
// MaxCurrentY) and its look turns to the drag, until the throw stops it (checkBullet false).
class BombFollow : public WeaponCTL {
 public:
  bool checkBullet = false;

  void onEnable() override;
  void update() override;
  const char* typeName() const override { return "BombFollow"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
