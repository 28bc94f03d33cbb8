#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;

// Ball lightning: wanders about where it was placed under a pulsing aura, turning away from walls
// and the floor. Touching the character it hides its ball and shocks every frame for 2 s (the
// shock broadcast and its own damage), still wandering, then goes back to the pool.
class CauSam final : public Component {
 public:
  static constexpr float kShockSeconds = 2.f;
  static constexpr float kReach = 3.f;  // a wander target lies within this of the ball
  static constexpr float kProbe = 1.f;  // obstacle rays
  static constexpr float kArrived = 0.1f;
  static constexpr float kAuraTurn = 50.f;  // degrees per pulse

  Ref<GameObject> ChildBall, ChildDien;
  Vec3 StarScale{1, 1, 1};
  Vec3 posScale{0.35f, 0.35f, 0};
  float TimeScale = 0.4f;
  float speed = 3.f;
  float startTime = 0.3f;
  float timeSpeed = 0;
  Vec2 PosStart;
  int layer = 0;  // obstacle layers
  RaycastHit2D HitX, HitXa, HitY, HitYa;
  bool isCheck = false;  // shocking
  float TimeDelay = 0;
  DataDamage DamageData;
  int index_Level = 17;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onTriggerEnter(const Contact& c) override;

  Vec2 GetRanDom() const;
  Vec2 GetRanDomRight() const;
  Vec2 GetRanDomLeft() const;
  Vec2 GetRanDomUp() const;
  Vec2 GetRanDomDow() const;
  void ThemMayGiay();
  void AddDienDat();
  void AddNODienDat();

  const char* typeName() const override { return "CauSam"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
