#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;

// The nuclear bomb. Falling from high up it takes the whole scene (no touches, no voice); on the
// ground it flashes, pushes everything far away, puts the character back in its starting pose and
// hides it behind a skeleton figure, deals 20, and runs the slow motion: time at 0.35 for 0.5 s of
// game time, then at 0.5 for 3 s. Then the figure goes, time runs at 1 again and the scene is given
// back. However the bomb leaves the scene, it gives back what it took.
class BoomHatNhan : public Component {
 public:
  static constexpr float kFirstScale = 0.35f, kFirstWait = 0.5f;
  static constexpr float kThenScale = 0.5f, kThenWait = 3.f;
  static constexpr float kDamage = 20;

  float radio = 40, Force = 120;
  float Speed = 25;
  Ref<Rigidbody2D> rigi;
  Ref<GameObject> Skele;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onTriggerEnter(const Contact& c) override;

  void ActionBomb();
  static void AchievmentS() { RadialBlast::AchievmentS(true); }
  Sequence AwaitAction();
  void ActionEffectDestroys();

  // "falling", "flash" (0.35), "slow" (0.5) or "done".
  const char* phase() const { return phase_; }
  const char* typeName() const override { return "BoomHatNhan"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void detonate();
  // Gives back the time scale, the figure, the character, the touches and the voice, once.
  void giveBack();
  RadialBlast blast_;
  const char* phase_ = "falling";
  bool holds_ = false, detonated_ = false;
};

}  // namespace bk
