/*
 * Adds to the base's drag and throw: PosTrans tracks the marble while aimed, and release clears
 * the follower's checkBullet.
 */
#include "game/weapons/toys/MarbleCtl.hpp"

#include "engine/core/GameObject.hpp"
#include "game/weapons/toys/Follow.hpp"

namespace bk {

void MarbleCtl::ActionMouse() {
  BallMouseTest::ActionMouse();
  PosTrans = transform().position();
}

void MarbleCtl::ActionUp() {
  BallMouseTest::ActionUp();
  if (Follow* f = folow.get()) f->checkBullet = false;
}

}  // namespace bk
