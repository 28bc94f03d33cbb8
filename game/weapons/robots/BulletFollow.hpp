#pragma once
#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;

// The flying gun's homing bullet: for 0.2 s it steers toward a point above or below the torso,
// then it homes in on the torso with a turning rate that grows along current_Two and a constant
// extra twist, so it curves in. A bullet that meets a body part hurts and pushes it; one that never
// does goes back to the pool after LifeTime seconds instead of circling the character for ever.
class BulletFollow : public Component {
 public:
  float Speed = 14;
  float Force = 400;
  float minBallisticAngle_One = -10, maxBallisticAngle_One = 10;
  float minBallisticAngle_Two = -1, maxBallisticAngle_Two = 10;
  float ballAngle_One = 0, ballAngle_Two = 0;
  KeyCurve current_One = KeyCurve::constant(0.2f);
  KeyCurve current_Two = KeyCurve::between(0, 0.02f, 1, 0.6f);
  float TimeCurrent = 2;
  float TimeStart = 0;
  bool isMove = false;
  Vec3 targetDirection;
  DataDamage DamageData;
  int index_Level = 4;
  // Seconds a bullet may fly without meeting the character.
  float LifeTime = 6;

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;

  // Steers the bullet every frame until it is back in the pool.
  Sequence Homing(Ref<GameObject> target);
  Sequence StartMove(float times);
  void ImpactHit(GameObject* outHit);
  void CalculaterForce(const Contact& c);

  const char* typeName() const override { return "BulletFollow"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void moveForward();
  void turnToward(Vec3 point, float fraction);
  Ref<Rigidbody2D> rigi_;
};

}  // namespace bk
