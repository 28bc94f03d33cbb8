#pragma once
#include "engine/core/Vec2.hpp"

namespace bk {

class MousePos;
class Transform;
enum class aniNV : int;

// The live ragdoll's behaviour machine, run every physics step while the ragdoll is live: the
// activity of the moment (aniNV), the scared run after a hurt (AniSoHai), the mood timer that picks
// random activities and sends an ignored character to sleep, and the activities themselves.
class CharacterBehaviour {
 public:
  // The mood timer, in units of timeRanDom (time without attention).
  struct Timers {
    static constexpr float ActivityFrom = 8, ActivityUntil = 100;  // random activities between these
    static constexpr float IdleFrom = 101, IdleUntil = 103;        // then a rest
    static constexpr float SleepAfter = 105;                       // then sleep
    static constexpr float ActivityPeriod = 5;                     // a random activity runs this long before the next
    static constexpr float ScaredFor = 5;                          // a hurt character runs scared this long
    static constexpr float ScaredRunAfter = 1;                     // after standing frozen this long
    static constexpr float RollHalfTurn = 0.5f;
  };

  explicit CharacterBehaviour(MousePos& owner) : mp_(owner) {}

  // One physics step of the machine (the controller calls it only while the ragdoll is live).
  void step();
  // The feet-on-the-floor test (checkGroundL, checkGroundR).
  void ISGound();
  // The roll turns the character root by its tween; around these the root is kept pivoting on
  // the torso, so the ragdoll turns where it flies (called every frame, before and after tweens).
  void beforeTweens();
  void afterTweens();
  // Ends a roll at once: the turn so far is handed to the parts and the root is put back.
  void stopRoll();
  bool rolling() const { return rolling_; }

 private:
  // One activity of the normal branch: what the step does, the body pose it plays, whether the
  // standing joints hold, the eyes it shows, and what it needs to run.
  enum class Needs { Nothing, Alive, HealthSnapshot };
  enum class Stance { Keep, Stand, Limp };
  struct Activity {
    aniNV state;
    void (CharacterBehaviour::*act)();  // may be null
    const char* pose;                   // null: the act chooses its own
    Stance stance;
    int eyes;  // -1: leave them
    Needs needs;
  };
  static const Activity kActivities[];

  void normalStep();
  void scaredStep();
  void scaredTiming();
  void demoStep();
  void CaculaterNormal();
  void knockedOutLook();
  void sleep();
  void jump();
  void walkRight();
  void walkLeft();
  void roll();
  void MoveJump(float add);
  void MoveRight();
  void MoveLeft();
  void MoveRota(float add);
  void RunMove(float speed);
  void walkTorso(float speed, const char* anim);
  void AniHand(float speed, const char* anim);
  bool wallAt(float dir) const;
  void pickRandomActivity();
  void RotaRun();
  void rollDone(bool lastTurn);
  void pivotOnTorso();
  Transform* root() const;

  MousePos& mp_;
  bool rolling_ = false;
  Vec2 rollPivot_;        // where the torso was before this frame's turn
  float rollTurned_ = 0;  // degrees the root has turned so far in this roll
  float rollLastAngle_ = 0;
  float rollHoldBase_ = 0;  // the upright hold's angle when the roll began
};

}  // namespace bk
