#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/character/DataDamage.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"

namespace bk {

class AudioSource;

// The grenade's fuse and blast. Off in the template, switched on by the throw: Muntices seconds
// later the pin flies off, 0.2 s after that the grenade blows up and goes back to the pool. Every
// bounce on the way clinks.
class BombStatus : public Component {
 public:
  static constexpr float kPinToBlast = 0.2f;

  float radio = 4, Force = 400;
  int index_Level = 5;
  DataDamage DamageData;
  float Muntices = 2.5f;
  Ref<AudioSource> boxAudio;

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;

  Sequence EventBomb();
  void ActionBomb();
  static bool impactExplosion(GameObject* outHit) { return RadialBlast::impactExplosion(outHit); }
  static void AchievmentS() { RadialBlast::AchievmentS(true); }

  // Seconds until the blast; negative once it went off.
  float fuseLeft() const;
  const char* typeName() const override { return "BombStatus"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  RadialBlast blast_;
  double blastAt_ = 0;
};

}  // namespace bk
