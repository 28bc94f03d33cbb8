/*
 * Re-seats a body part each time it is enabled, using the shared CharacterHome table, and leaves
 * its rotation and velocity alone.
 */
#include "game/character/BodyPosition.hpp"

#include "game/character/CharacterHome.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

void BodyPosition::awake() { rigi = gameObject().getComponent<Rigidbody2D>(); }

void BodyPosition::onEnable() {
  if (Rigidbody2D* rb = rigi.get()) rb->setConstraints(RigidbodyConstraints::None);
  // An index outside the table leaves the part where it is, though its constraints are already
  // released.
  if (number < 0 || number >= static_cast<int>(CharacterHome::ChildPL.size())) return;
  if (GameObject* home = CharacterHome::ChildPL[number].get())
    gameObject().transform().setPosition(home->transform().position());
}

void BodyPosition::onDisable() {
  Transform* skin = gameObject().transform().child(0);
  // The tween belongs to the runtime, so without a current one the skin keeps its size.
  if (skin && Runtime::current()) Runtime::current()->tweens().scale(*skin, {1, 1, 1}, 0.5f);
}

}  // namespace bk
