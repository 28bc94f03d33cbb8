/*
 * Uses the assigned body or finds one on its own object, then clears its linear velocity on each
 * enable; spin is left alone.
 */
#include "game/character/OnDragMouse.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

void OnDragMouse::awake() {
  if (!rigi) rigi = gameObject().getComponent<Rigidbody2D>();
}

void OnDragMouse::onEnable() {
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity({0, 0});
}

}  // namespace bk
