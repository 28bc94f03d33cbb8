#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// Steers a thrown object by the device tilt while isTilt is on: the tilt's push is added to its
// horizontal speed every physics step, and it stays within the play field.
class Tilt : public Component {
 public:
  static constexpr float FieldHalfWidth = 23.f;

  float dx = 0;
  float moveSpeed = 10;
  Ref<Rigidbody2D> rigiTrans;
  bool isTilt = false;

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  const char* typeName() const override { return "Tilt"; }
};

}  // namespace bk
