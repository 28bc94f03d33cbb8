#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;

// The syringe dart: thrown at the torso from where the finger touched, faster from farther away.
// It sticks in the first body part it meets (not in its first 0.1 s), rides on it for 6 s and
// drops off fading; on the ground it lies 4 s and fades.
class NeedleCTL final : public Component {
 public:
  static constexpr float kBanSeconds = 0.1f;
  static constexpr float kStuckSeconds = 6.f;
  static constexpr float kGroundSeconds = 4.f;

  Ref<Rigidbody2D> rb2d;
  Ref<Collider2D> coli;
  Ref<SpriteRenderer> sprite;
  float Speed = 1.5f;  // velocity per unit of distance to the torso
  Vec2 Dirrect;        // dart to torso at enable, not normalized
  bool checkGround = false;
  bool BulletBan = false;
  DataDamage DamageData;
  int index_Level = 12;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;

  Sequence BulletSpeed();
  void ImpactHit(GameObject* outHit);
  Sequence ActionCheckGround(float time);
  Sequence ActionPlayer(float t);

  const char* typeName() const override { return "NeedleCTL"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
