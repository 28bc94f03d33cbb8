/*
 * Turns the wheel's reports into a signed steer value, held until the next report, and pulls the
 * torso, limbs and head toward that speed at each physics step.
 */
#include "game/weapons/toys/SteerBody.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/MousePos.hpp"
#include "game/weapons/toys/SteeringWheelLv3.hpp"

namespace bk {

void SteerBody::awake() {
  if (!wheel) wheel = gameObject().getComponent<SteeringWheelLv3>();
  if (SteeringWheelLv3* w = wheel.get())
    w->SteeringWheelChangedCallback.add(
        this, [this](float fraction, bool positive) { steer = positive ? -fraction : fraction; });
}

void SteerBody::fixedUpdate() {
  MousePos* mp = MousePos::Ins;
  Rigidbody2D* torso = mp ? mp->torso() : nullptr;
  if (!torso || std::fabs(steer) < 0.01f) return;
  float x = torso->position().x;
  // Only a push further outward stops at the edge; steering back in still works.
  if ((steer < 0 && x < -FieldHalfWidth) || (steer > 0 && x > FieldHalfWidth)) return;
  // The whole ragdoll moves together, so a standing character glides instead of being torn apart.
  float target = steer * MaxSpeed;
  // With steer 0.5 the target is 4.5, so from rest the x speed becomes 0.9, then 1.62; y is left
  // to gravity.
  auto drive = [&](Rigidbody2D* rb) {
    if (!rb) return;
    Vec2 v = rb->velocity();
    rb->setVelocity({v.x + (target - v.x) * Grip, v.y});
  };
  drive(torso);
  for (Rigidbody2D* rb : mp->limbsAndHead()) drive(rb);
}

bool SteerBody::snapshot(nlohmann::json& out) const {
  out["steer"] = steer;
  return true;
}

}  // namespace bk
