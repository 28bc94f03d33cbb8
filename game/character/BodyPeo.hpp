#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// Launches its body along its own axes when enabled (xPos along right, yPos along up) and stops
// it when disabled.
class BodyPeo : public Component {
 public:
  Ref<Rigidbody2D> rigi;
  float xPos = 0, yPos = 0;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "BodyPeo"; }
};

}  // namespace bk
