/*
 * Turns pointer drags into a clamped wheel angle and reports it to listeners. A press records
 * where the touch began, update adds a fixed step per frame by the sense of the move, and release
 * stores the angle reached so that the next drag goes on from there. Angles are in degrees, and
 * listeners hear nothing while no drag is on.
 */
#include "game/weapons/toys/SteeringWheelLv3.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"

namespace bk {

Transform& SteeringWheelLv3::wheel() const {
  GameObject* w = wheelIcon.get();
  return w ? w->transform() : transform();
}

// Pooled: a wheel placed again stands straight and undragged.
void SteeringWheelLv3::onEnable() {
  isDrag = false;
  anglesDragged = 0;
  lastAngles = 0;
  steeringRotatePercent = 0;
  currentLeverLocalEulerAngles = {};
  wheel().setLocalEulerAngles({0, 0, 0});
}

void SteeringWheelLv3::start() {
  mainCamera = Camera::main();
  // Brings the angle into the half turn either side of straight, so 270 becomes -90.
  float a = wheel().localEulerAngles().z;
  a = std::fmod(a, 360.f);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  lastAngles = a;
  currentLeverLocalEulerAngles.z = a;
}

void SteeringWheelLv3::onPointerDown(const PointerEvent&) {
  isDrag = true;
  lastTouchPosition = Input::pointerWorld();
  lastTouchPosition.z = 0;
  anglesDragged = 0;
}

void SteeringWheelLv3::onPointerUp(const PointerEvent&) {
  isDrag = false;
  lastAngles = currentLeverLocalEulerAngles.z;
}

// Right of the middle, upward is counter-clockwise: round (0, 0), a move from (1, -1) to (1, 1)
// crosses at x = 1 and gives 1. A level move gives 0, which also avoids dividing by zero.
int SteeringWheelLv3::DirectionRotate(Vec2 origin, Vec2 from, Vec2 to) {
  if (std::fabs(from.y - to.y) <= 0.000000001f) return 0;
  // Where the line of the move crosses the wheel's height.
  float x = from.x + (origin.y - from.y) * (to.x - from.x) / (to.y - from.y);
  bool up = to.y > from.y;
  if (x < origin.x) return up ? -1 : 1;
  return up ? 1 : -1;
}

void SteeringWheelLv3::update() {
  if (!isDrag) return;
  mousePosition = Input::pointerWorld();
  mousePosition.z = 0;
  int d = DirectionRotate(wheel().position().xy(), lastTouchPosition.xy(), mousePosition.xy());
  float s = d == 1 ? d * leverRotationSpeed.x : d * leverRotationSpeed.y;
  directionRotate = s;
  anglesDragged += 10 * s;
  float v = lastAngles + anglesDragged;
  if (v < wheelRotationRange.x) v = wheelRotationRange.x;
  else if (v > wheelRotationRange.y) v = wheelRotationRange.y;
  currentLeverLocalEulerAngles.z = v;
  wheel().setLocalEulerAngles({currentLeverLocalEulerAngles.x, currentLeverLocalEulerAngles.y, v});
  // Dividing by the limit on the same side keeps the fraction positive: in a range of -270 to 270,
  // an angle of -90 gives about 0.33.
  float range = v > 0 ? wheelRotationRange.y : wheelRotationRange.x;
  float fraction = range != 0 ? std::clamp(v / range, 0.f, 1.f) : 0.f;
  steeringRotatePercent = fraction;
  SteeringWheelChangedCallback.fire(fraction, v > 0);
  lastTouchPosition = mousePosition;
}

bool SteeringWheelLv3::snapshot(nlohmann::json& out) const {
  out["isDrag"] = isDrag;
  out["angle"] = currentLeverLocalEulerAngles.z;
  out["steeringRotatePercent"] = steeringRotatePercent;
  return true;
}

}  // namespace bk
