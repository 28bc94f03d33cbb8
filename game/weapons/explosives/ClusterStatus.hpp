#pragma once
#include "engine/core/Component.hpp"
#include "game/character/DataDamage.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"

namespace bk {

// A child grenade of the cluster bomb: a fuse of its own (random between 2 and 4 s, or muntiner
// seconds), a small dry blast with a camera jolt, and back to the pool 0.1 s later.
class ClusterStatus : public Component {
 public:
  static constexpr float kFuseMin = 2, kFuseMax = 4;
  static constexpr float kReturnAfter = 0.1f;

  float radio = 2.5f, Force = 250;
  int index_Level = 8;
  DataDamage DamageData;
  bool isCheckType = true;
  float muntiner = 3;

  void awake() override;
  void onEnable() override;

  Sequence EventBomb();
  void ActionBomb();
  static bool impactExplosion(GameObject* outHit) { return RadialBlast::impactExplosion(outHit); }
  static void AchievmentS() { RadialBlast::AchievmentS(false); }

  const char* typeName() const override { return "ClusterStatus"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  RadialBlast blast_;
  double blastAt_ = 0;
  bool exploded_ = false;
};

}  // namespace bk
