#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// A piece of a burst tomato: it bruises the body part it lands on (the part's own blunt wound)
// and is gone.
class Tomato : public Component {
 public:
  void onCollisionEnter(const Contact& c) override;
  void ImpactHit(GameObject* outHit);
  int hits = 0;  // parts this piece has landed on (0 or 1)

  void onEnable() override { hits = 0; }
  const char* typeName() const override { return "Tomato"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
