#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The throwing star, placed where the finger lifts and thrown at the torso, spinning. It sticks in
// the first body part it meets and rides on it until a spinning part shakes it off; after 1 s
// stuck, a second star that reaches it is knocked away three times in ten. On the ground it goes
// back to the pool 2 s later.
class FleshRipper final : public Component {
 public:
  static constexpr float kSettleSeconds = 1.f;
  static constexpr int kKnockOffPercent = 30;

  Ref<Rigidbody2D> rigi;
  Ref<Collider2D> Coli;
  float AddForce = 2.f;      // launch factor
  float Speed = 14.f;        // spin of the look, degrees per frame
  bool check = false;        // spinning in flight
  bool checkGround = false;  // stuck for 1 s or more
  Vec3 Diff;
  float Randoms = 0;  // the last knock-off draw

  DataDamage DamageData;
  int index_Level = 11;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

  void ImpactHit(GameObject* outHit);
  Sequence ActionCheckGround();
  // Returns `oobj` to the pool `time` seconds from now.
  void ActionActive(GameObject* oobj, float time);

  const char* typeName() const override { return "FleshRipper"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool stuck_ = false;  // stuck in a part (for the snapshot; checkGround waits a second)
};

}  // namespace bk
