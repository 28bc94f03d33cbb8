#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Camera;

// A steering wheel the player turns by dragging round it: each frame of a drag turns it one step
// of 10 degrees (times the speed of that direction) the way the finger goes round its middle, within
// wheelRotationRange, and reports how far it is turned (0 to 1) and to which side.
class SteeringWheelLv3 : public Component {
 public:
  Ref<GameObject> wheelIcon;
  Vec2 wheelRotationRange{270, 0};                   // lowest and highest angle
  Vec2 leverRotationSpeed{1, 1};                     // steps per move, toward +1 and toward -1
  Signal<float, bool> SteeringWheelChangedCallback;  // (fraction, turned to the positive side)
  Camera* mainCamera = nullptr;
  bool isDrag = false;
  Vec3 mousePosition, lastTouchPosition;
  float anglesDragged = 0, lastAngles = 0;
  Vec3 currentLeverLocalEulerAngles;
  float directionRotate = 0;
  float steeringRotatePercent = 0;

  void onEnable() override;
  void start() override;
  void update() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  // -1, 0 or 1: which way a touch moving from `from` to `to` turns round `origin`.
  static int DirectionRotate(Vec2 origin, Vec2 from, Vec2 to);

  const char* typeName() const override { return "SteeringWheelLv3"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Transform& wheel() const;
};

}  // namespace bk
