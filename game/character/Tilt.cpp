/*
 * Frame updates turn the accelerometer reading into dx and clamp the position, while physics steps
 * add dx to the horizontal velocity, so speed builds up as long as the tilt lasts.
 */
#include "game/character/Tilt.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

void Tilt::awake() { rigiTrans = gameObject().getComponent<Rigidbody2D>(); }

void Tilt::update() {
  if (!isTilt) return;
  // With moveSpeed 10, a reading of 0.5 gives 0.5 per step.
  dx = moveSpeed * Input::accelerationX() * 0.1f;
  Vec3 p = transform().position();
  float x = Mathf::clamp(p.x, -kFieldHalfWidth, kFieldHalfWidth);
  if (x != p.x || p.z != 0) transform().setPosition({x, p.y, 0});
}

void Tilt::fixedUpdate() {
  if (!isTilt) return;
  if (Rigidbody2D* rb = rigiTrans.get()) {
    Vec2 v = rb->velocity();
    rb->setVelocity({v.x + dx, v.y});
  }
}

bool Tilt::snapshot(nlohmann::json& out) const {
  out["isTilt"] = isTilt;
  out["dx"] = dx;
  return true;
}

}  // namespace bk
