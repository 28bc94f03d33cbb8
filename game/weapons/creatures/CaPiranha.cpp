/*
 * Does nothing unless checkBullet is set, and calls MoveAction only beyond DisMax.
 */
#include "game/weapons/creatures/CaPiranha.hpp"

namespace bk {

void CaPiranha::ActionWeapon() {
  if (!checkBullet) return;
  CaculaterDistacne();
  CaculaterMouse();
  if (Distance > DisMax) MoveAction();
  RotationAction();
  DirectorAction();
}

}  // namespace bk
