/*
 * Runs the inherited aiming steps while checkBullet is true; within DisMax only the move is
 * skipped, the turning steps still run.
 */
#include "game/weapons/toys/Follow.hpp"

#include <nlohmann/json.hpp>

namespace bk {

void Follow::ActionWeapon() {
  if (!checkBullet) return;
  CaculaterDistacne();
  CaculaterMouse();
  if (Distance > DisMax) MoveAction();
  RotationAction();
  DirectorAction();
}

bool Follow::snapshot(nlohmann::json& out) const {
  out["checkBullet"] = checkBullet;
  out["Distance"] = Distance;
  return true;
}

}  // namespace bk
