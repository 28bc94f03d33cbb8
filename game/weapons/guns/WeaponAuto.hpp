#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;

// The meteor shower: once the player has chosen a first weapon, every 20 s a black hole opens
// high over the field and drops two meteors towards the character.
class WeaponAuto : public Component {
 public:
  // Where the event is, for the snapshot and tests.
  enum class Phase { WaitFirstWeapon, Pause, Opening, Dropping, Rest };

  bool isTypeVuKhi = true;
  int valueNumber = 0;

  void start() override;
  const char* typeName() const override { return "WeaponAuto"; }
  bool snapshot(nlohmann::json& out) const override;

  Phase phase() const { return phase_; }
  static const char* PhaseName(Phase p);

 private:
  Sequence run();
  Phase phase_ = Phase::WaitFirstWeapon;
  Ref<GameObject> hole_;
};

}  // namespace bk
