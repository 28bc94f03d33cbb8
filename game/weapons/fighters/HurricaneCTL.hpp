#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

// The whirlwind: calm for a second, then it flings and spins every body part inside it and hurts
// it on every physics step, and rolls after the finger along the floor when dragged.
class HurricaneCTL : public Component {
 public:
  bool isHold = false;
  // Negative: the large random part of the push throws parts up (positive throws them down).
  float Force = -0.35f;
  Vec3 Mouse;
  DataDamage DamageData;
  int index_Level = 35;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerDrag(const PointerEvent& e) override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

  Sequence ActionStacks();
  void CalculaterForce(const Contact& c);

  const char* typeName() const override { return "HurricaneCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  int hits_ = 0;
};

}  // namespace bk
