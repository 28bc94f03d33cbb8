/*
 * Launches a body relative to its rotation at the moment of enabling: turned 90 degrees
 * counterclockwise, a yPos of 5 gives the velocity (-5, 0).
 */
#include "game/character/BodyPeo.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

void BodyPeo::awake() { rigi = gameObject().getComponent<Rigidbody2D>(); }

void BodyPeo::onEnable() {
  Rigidbody2D* rb = rigi.get();
  if (!rb) return;
  Transform& t = gameObject().transform();
  rb->setVelocity(t.up().xy() * yPos + t.right().xy() * xPos);
}

void BodyPeo::onDisable() {
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity({0, 0});
}

}  // namespace bk
