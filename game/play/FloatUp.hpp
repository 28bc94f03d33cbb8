#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// Drifts its object upwards while it is out, so a coin's "+1" rises as it fades.
class FloatUp : public Component {
 public:
  float speed = 1.5f;  // world units per second

  void update() override;
  const char* typeName() const override { return "FloatUp"; }
};

}  // namespace bk
