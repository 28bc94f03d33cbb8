#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/character/DataDamage.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"

namespace bk {

class AudioSource;
class Rigidbody2D;
class SkeletonAnimation;

// The penguin bomb: it waddles toward the character with its fuse ticking, and the moment it
// bumps into a body part it panics, ticks fast for a second and blows up. It keeps walking until
// it gets there or something takes it away.
class BirdBomb : public Component {
 public:
  static constexpr float kFuse = 1;

  float radio = 3.5f, Force = 350;
  int index_Level = 10;
  DataDamage DamageData;
  Ref<SkeletonAnimation> skeletonGit;
  // 1: walking, 2: touching the character (0 is its resting animation).
  std::array<std::string, 3> animations{"Idle", "Walk", "Alarm"};
  float Speed = 3.5f;
  bool isBomb = false;
  Ref<Rigidbody2D> rigis;
  Ref<AudioSource> Move, TiepCham, TiepNhanh;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

  void ActionBomb();
  static bool impactExplosion(GameObject* outHit) { return RadialBlast::impactExplosion(outHit); }
  // Stops and goes back to the pool, if it is still out.
  void ActionDestroy();
  // The fuse: a second of fast ticking after it reached the character.
  Sequence AwaitIdle();
  void SoundMove(float x);
  void SoundTitCham(float x);
  void SoundTitNhanh(float x);

  const char* typeName() const override { return "BirdBomb"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void touched(const Contact& c);
  RadialBlast blast_;
};

}  // namespace bk
