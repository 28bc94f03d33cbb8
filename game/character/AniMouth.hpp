#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Slot.hpp"

namespace bk {

class FrameAnimator;

// The character's mouth: a frame animator with eight mood states per character (Ulit's mouth
// names). Damage, taps and the end of a scare ask for a mood through the three hooks; the mouth
// animations call MiengCuoi, MiengNheckMep, MiengSoHai and MiengTreu back through their events,
// so a grin turns into teasing, the scared grimace repeats four times and teasing twice before the
// mouth goes idle. Knocked out, every mood shows the knocked-out mouth.
class AniMouth : public Component {
 public:
  static inline Slot<> actionSoHai, actionNormal, actionIdle;
  static inline Instance<AniMouth> Ins;

  Ref<FrameAnimator> ani;
  bool isSoHai = true;
  int NumberNSoHai = 0;
  // The mouth animation file of each character.
  std::array<std::string, 5> CurrentColtrolAni;
  float LaughDelay = 0.5f;

  int soHaiCalls = 0;  // scared-mouth requests delivered through actionSoHai

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  // The character's own mouth animations (only while the animator is active).
  void CurrentMouthAni();
  void IdleMouth();
  void IdleDie();
  void ActionMoveNormals();
  void ActionMiengSoHai();
  void MiengAn();
  void MiengNgu();
  // Entry points the mouth animations call.
  void MiengCuoi();
  void MiengNheckMep();
  void MiengSoHai();
  void MiengTreu();

  // The state last asked for (also without an animator).
  const std::string& state() const { return state_; }
  bool laughPending() const;
  const char* typeName() const override { return "AniMouth"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void play(std::string_view name);
  // Knocked out: the knocked-out mouth instead, and true.
  bool knockedOut();
  void randomMood();
  void startLaugh();
  void stopLaugh();
  Sequence laugh();
  std::string state_;
  std::string loaded_;
  SequenceHandle laugh_;
};

}  // namespace bk
