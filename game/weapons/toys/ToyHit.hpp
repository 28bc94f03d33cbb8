#pragma once
#include "engine/core/Component.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

// What makes a gadget hurt: a body part it strikes at MinSpeed or more (their speed against each
// other) takes the damage record and its blunt wound, with a knock and a flash, at most once every
// Rest seconds. Softer touches only push.
class ToyHit : public Component {
 public:
  float MinSpeed = 6;
  float Rest = 0.25f;
  DataDamage DamageData;
  int index_Level = 30;

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;
  int hits = 0;

  const char* typeName() const override { return "ToyHit"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  double last_ = -1e9;
};

}  // namespace bk
