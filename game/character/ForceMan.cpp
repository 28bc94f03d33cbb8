/*
 * Copies StartParent's position plus an unrotated Pos onto its object; without StartParent nothing
 * moves.
 */
#include "game/character/ForceMan.hpp"

#include "engine/core/GameObject.hpp"

namespace bk {

void ForceMan::update() {
  if (GameObject* p = StartParent.get()) gameObject().transform().setPosition(p->transform().position() + Pos);
}

}  // namespace bk
