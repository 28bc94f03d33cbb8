#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Rigidbody2D;

// The marble's hit: it hurts a body part only while it spins faster than 1000 degrees per second
// counter-clockwise (the way the throw sets it spinning); a slower marble only bounces.
class BallColliderS : public Component {
 public:
  static constexpr float kHurtingSpin = 1000;  // degrees per second
  Ref<Rigidbody2D> rb2d;
  DataDamage DamageData;
  int index_Level = 28;

  void awake() override;
  void onEnable() override { hits = 0; }
  void fixedUpdate() override;
  void onCollisionEnter(const Contact& c) override;
  void ImpactHit(GameObject* outHit);
  int hits = 0;

  const char* typeName() const override { return "BallColliderS"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  // The spin going into the step: contacts are heard after the step, whose friction may have
  // taken the spin away at the very knock it is judged by.
  float spinBefore_ = 0;
};

}  // namespace bk
