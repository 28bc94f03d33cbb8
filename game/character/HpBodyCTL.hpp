#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Slot.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;

// The character's one health pool. Every source of harm calls takeDame; health at or below 4.2
// is a knock-out, which counts a kill, advances the knock-out achievements and fires Die. Hits
// also run down a coin meter: each time it is empty and a hit older than 0.5 s is still waiting,
// one coin pops out of the head and the meter refills.
class HpBodyCTL : public Component {
 public:
  static inline Instance<HpBodyCTL> Ins;
  static constexpr float FullHp = 70.f;
  // Health at or below which a hit knocks the character out.
  static constexpr float KnockOutHp = 4.2f;
  // The behaviour machine's own check, a little above: an activity found at or below it collapses
  // the character, so a health left between the two still ends the round.
  static constexpr float AliveHp = 4.3f;
  static constexpr float CoinWaitSeconds = 0.5f;
  static constexpr float CoinPerDamage = 0.7f;  // meter drop per point of damage

  // Static callbacks, bound when the component wakes (Die: by the character controller).
  static inline Slot<> Die;
  static inline Slot<float> takeDame;
  static inline Slot<> healths;
  static inline Slot<Vec3> bloodEff;

  float HpStart = FullHp;
  float HPCurrent = FullHp;
  bool OnAccept = true;
  float timeCoin = 0;
  float CurrentTimeCoin = 7;
  Ref<GameObject> ObjParentGround;  // blood splashes on the floor are parented here
  bool isCheck = true;              // the hurt voice may play

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // The damage entry (takeDame).
  void TakeDamege(float damage);
  // Back to full health (healths).
  void Health();
  // Maybe a blood splash on the floor (bloodEff).
  void Bloodsplash(Vec3 p);
  // Mutes the hurt voice for `seconds`, so a weapon's own sound plays instead.
  void DelayTimes(float seconds);

  // Hits whose coin wait has not paid yet (past and within their 0.5 s).
  int pendingCoinWaits() const { return ready_ + youngTotal_; }
  bool coinWatcherRunning() const { return watching_; }
  int coinsDropped() const { return coinsDropped_; }

  const char* typeName() const override { return "HpBodyCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  // Hits of the last 0.5 s, grouped by start time, oldest first. A burst beyond the ring joins
  // the newest group and moves it later, so no wait ever ends early.
  struct YoungWaits {
    double start;
    int count;
  };
  static constexpr int kRing = 128;

  void AchievmentS();
  void addCoinWait();
  void payCoins();
  void dropCoin();
  Sequence CoinWatcher();
  Sequence DelayTimesRun(float seconds);

  YoungWaits young_[kRing] = {};
  int youngHead_ = 0, youngSize_ = 0, youngTotal_ = 0;
  int ready_ = 0;  // waits past their 0.5 s, waiting for the meter to empty
  bool watching_ = false;
  int coinsDropped_ = 0;
};

}  // namespace bk
