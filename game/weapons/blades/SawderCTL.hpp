#pragma once
#include "game/character/DataDamage.hpp"
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

// The buzz saw: follows the finger, spinning up (twice as fast while held) toward Max degrees a
// turn, its motor loop on after the start-up sound. A part that touches it is cut once per
// contact. It puts itself away at once when a panel takes the pointer.
class SawderCTL final : public WeaponCTL {
 public:
  static constexpr float kStartSpin = -2.f;
  static constexpr float kLoopDelay = 1.f;

  float Number = 0;   // current spin, degrees per turn step, 0 or negative
  float Max = -12.f;  // the fastest spin, negative
  DataDamage DamageData;
  int index_Level = 15;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void ActionWeapon() override;
  void onTriggerEnter(const Contact& c) override;

  Sequence CuaMayStart();
  void ImpactHit(GameObject* outHit);

  const char* typeName() const override { return "SawderCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  const char* mode() const override { return "saw"; }

 private:
  void spin();
  bool loopOn_ = false;
  int cuts_ = 0;
};

}  // namespace bk
