/*
 * PosMouse runs every frame, but the inherited calculating, moving and turning steps run only
 * while the pointer is held, no panel is open and checkBullet is still set.
 */
#include "game/weapons/explosives/BombFollow.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Input.hpp"
#include "game/hud/MainUi.hpp"

namespace bk {

void BombFollow::onEnable() { checkBullet = true; }

void BombFollow::update() {
  PosMouse();
  bool panel = MainUi::Ins && MainUi::Ins->IsClick;
  if (!Input::pointerHeld() || panel || !checkBullet) return;
  CaculaterMouse();
  MoveAction();
  DirectorAction();
}

bool BombFollow::snapshot(nlohmann::json& out) const {
  out["checkBullet"] = checkBullet;
  return true;
}

}  // namespace bk
