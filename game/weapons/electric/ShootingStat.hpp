#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;

// One star of the shower: falls across the field toward the character's height on the far side.
// The first ground or body contact shatters it into shards and burning fragments; a body contact
// also hurts the character. 0.15 s later it is back in the pool.
class ShootingStat final : public Component {
 public:
  static constexpr float kCross = 20.f;  // the aim point lies this far across
  static constexpr float kGone = 0.15f;
  static constexpr float kShardSeconds = 3.f;  // shards lie this long before the pool takes them

  Ref<Rigidbody2D> rb2d;
  float Speed = 1.f;  // velocity per unit of distance to the aim point
  Vec3 Pos;
  Vec2 Dirrect;
  bool Check = false;  // not hit yet
  DataDamage DamageData;
  int index_Level = 19;

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;

  void ImpactHit(GameObject* outHit);

  const char* typeName() const override { return "ShootingStat"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void shatter();
  void gone();
};

}  // namespace bk
