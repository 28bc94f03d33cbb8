#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;

// A bullet or pellet: flies straight along its own right axis at Speed, hurts the body part it
// meets, marks the ground and goes back to the pool on the first thing that is not a bullet.
class Bullet : public Component {
 public:
  // Past this distance from the middle of the field a bullet is returned to the pool.
  static constexpr float kFieldRadius = 80;

  float Damage = 0;  // kept for the data layout; the damage record decides
  Ref<Rigidbody2D> rigi;
  float Speed = 30;
  DataDamage DamageData;
  int index_Level = 0;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  const char* typeName() const override { return "Bullet"; }

 private:
  void putAway();
  bool fresh_ = false;
};

}  // namespace bk
