#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"

namespace bk {

class FrameAnimator;
struct Sprite;

// A TNT charge. It lies inert until the detonator switches this controller on: then its fuse
// burns down (the animator's "TNT" state, which calls ActionBomb at its end) and the charge blows
// up, cracking the screen glass once and scorching the ground it lies on.
class TNT : public Component {
 public:
  static constexpr const char* kState = "TNT";
  static constexpr const char* kBlastEvent = "ActionBomb";

  float radio = 5, Force = 500;
  int index_Level = 7;
  DataDamage DamageData;
  Ref<FrameAnimator> animator;
  bool isKinhVo = false;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void ActionKickHoat();
  void ActionBomb();
  static bool impactExplosion(GameObject* outHit) { return RadialBlast::impactExplosion(outHit); }
  static void AchievmentS() { RadialBlast::AchievmentS(false); }

  const char* typeName() const override { return "TNT"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  RadialBlast blast_;
  const Sprite* look_ = nullptr;  // the charge's own sprite, shown again once the fuse is out
  Vec3 restScale_{1, 1, 1};
};

}  // namespace bk
