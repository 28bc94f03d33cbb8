#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// A scoop knocked off the cone: it falls through everything until it reaches the floor, where it
// leaves a splat of its flavour and goes back to the pool.
class IceEs : public Component {
 public:
  int id = 0;  // the splat's look: 0 strawberry, 1 mint, 2 chocolate

  void onTriggerEnter(const Contact& c) override;
  const char* typeName() const override { return "IceEs"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
