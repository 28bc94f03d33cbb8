#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// Steers a loose object by the device tilt while isTilt is on: the tilt sets a sideways push each
// frame, added to the body's horizontal speed every physics step, and the object stays inside the
// walls. Thrown weapons switch it off while they wait under the finger.
class Tilt : public Component {
 public:
  static constexpr float kFieldHalfWidth = 23;

  float dx = 0;
  float moveSpeed = 10;
  Ref<Rigidbody2D> rigiTrans;
  bool isTilt = true;

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  const char* typeName() const override { return "Tilt"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
