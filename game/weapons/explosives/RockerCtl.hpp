#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "game/character/DataDamage.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"

namespace bk {

class Rigidbody2D;

// A rocket that flies at where the torso was when it appeared, the faster the farther it
// started (its velocity is Speed times that offset), and blows up on the first wall, floor or body
// part it meets, cracking the screen glass; it leaves 0.1 s after its blast.
class RockerCtl : public Component {
 public:
  static constexpr float kReturnAfter = 0.1f;
  // Past this distance from the middle of the field a rocket that met nothing comes back.
  static constexpr float kFieldRadius = 80;

  float radio = 4, Force = 450;
  int index_Level = 6;
  DataDamage DamageData;
  Ref<Rigidbody2D> rb2d;
  float Speed = 1.2f;
  Vec2 Dirrect;
  bool isKinhVo = false;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;

  void ActionBomb();
  static bool impactExplosion(GameObject* outHit) { return RadialBlast::impactExplosion(outHit); }
  static void AchievmentS() { RadialBlast::AchievmentS(true); }
  // Back to the pool 0.1 s after the blast.
  void ActionDestroy();

  bool exploded() const { return exploded_; }
  const char* typeName() const override { return "RockerCtl"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  RadialBlast blast_;
  bool exploded_ = false;
};

}  // namespace bk
