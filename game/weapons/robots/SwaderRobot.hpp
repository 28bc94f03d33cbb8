#pragma once
#include "engine/core/Component.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;

// The attack robot's saw blade: the first touch of a body part cuts it (a blunt hit reaction, saw
// sparks, the character's blade voice, the record's damage and blood).
class SwaderRobot : public Component {
 public:
  DataDamage DamageData;
  int index_Level = 23;

  void awake() override;
  void onCollisionEnter(const Contact& c) override;
  void ImpactHit(GameObject* outHit);

  const char* typeName() const override { return "SwaderRobot"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  int cuts_ = 0;
};

}  // namespace bk
