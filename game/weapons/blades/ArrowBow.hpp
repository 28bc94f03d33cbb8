#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;

// One arrow of the bow. On the string it is a kinematic child of the bow and cannot stick; shot,
// it sticks in the first body part it meets like the syringe dart (no needle effect), and an
// arrow in a "!Body" part counts toward the arrow achievement. A part that spins fast shakes it
// off (isRoiRa): then it fades by 0.005 alpha a frame until the part's timer takes it back.
class ArrowBow final : public Component {
 public:
  static constexpr float kStuckSeconds = 6.f;
  static constexpr float kGroundSeconds = 4.f;
  static constexpr int kAchievementGoal = 100;
  static constexpr float kShakenFadePerFrame = 0.005f;

  Ref<Rigidbody2D> rigi;
  Ref<Collider2D> Coli;
  Ref<SpriteRenderer> spriteRenderer;
  bool BulletBan = true;  // on the string
  bool checkGround = false;
  bool isRoiRa = false;  // shaken off a part, fading
  Color Colors = Color::white();
  DataDamage DamageData;
  int index_Level = 13;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;

  void ImpactHit(GameObject* outHit);
  Sequence ActionCheckGround(float time);
  Sequence ActionPlayer(float t);

  const char* typeName() const override { return "ArrowBow"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
