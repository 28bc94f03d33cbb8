/*
 * Adapts the BallMouseTest throw to a grenade that moves while it is aimed, taking the impulse
 * from the fixed PosStart.
 */
#include "game/weapons/explosives/BombGrena.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "game/weapons/explosives/BombFollow.hpp"
#include "game/weapons/explosives/BombStatus.hpp"

namespace bk {

void BombGrena::ActionOnEnable() {
  BallMouseTest::ActionOnEnable();
  PosStart = transform().position();
}

// Taken anew on each aiming frame, because the follower keeps moving the grenade.
void BombGrena::ActionMouse() { PosTrans = transform().position(); }

void BombGrena::update() {
  if (aimingFrame()) {
    DragEndPos = Input::pointerWorld();
    isNoClick = false;
    Show();
    ActionMouse();
    plainImpulse(PosStart);
    placeDots();
  }
  // Letting go throws it even while a panel holds the pointer.
  if (Input::pointerUp() && check) release(false);
  releaseForPanel(false);
  spin();
}

void BombGrena::ActionUp() {
  BallMouseTest::ActionUp();
  if (BombFollow* f = follow.get()) f->checkBullet = false;
  // Enabling BombStatus is what lights the fuse, through its onEnable; the follower is stopped
  // first so it no longer steers the thrown grenade.
  if (BombStatus* s = bombStatus.get()) s->setEnabled(true);
}

}  // namespace bk
