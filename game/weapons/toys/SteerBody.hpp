#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class SteeringWheelLv3;

// Listens to a steering wheel and steers the character with it: turned to the positive side
// (counter-clockwise) it drives the whole ragdoll left, the other way right, faster the further it
// is turned, as far as the edge of the field.
class SteerBody : public Component {
 public:
  Ref<SteeringWheelLv3> wheel;
  float MaxSpeed = 9;  // units per second at a full turn
  float Grip = 0.2f;   // share of the gap to the wheel's speed closed each physics step
  float FieldHalfWidth = 19;
  float steer = 0;  // -1 (left) .. 1 (right)

  void awake() override;
  void onEnable() override { steer = 0; }
  void fixedUpdate() override;

  const char* typeName() const override { return "SteerBody"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
