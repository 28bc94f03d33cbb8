#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Rigidbody2D;

// A watermelon shell: it flies off along its right axis, hurts the part it hits first, and bursts
// one second after its first collision, pushing everything near it and hurting every body part in
// reach. A shell that never collides never bursts.
class BulletDuaHau : public Component {
 public:
  Ref<Rigidbody2D> rigi;
  float Speed = 22;
  bool dames = true;  // the direct hit is still available
  float radio = 3, Force = 40;
  DataDamage DamageData;
  int index_Level = 24;

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;

  void ImpactHit(GameObject* outHit);
  Sequence AwaitOn();
  void ActionBomb();
  void OnDestroyObj();
  // Body parts the last burst hurt.
  int lastBurstParts = 0;

  const char* typeName() const override { return "BulletDuaHau"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
