#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class FrameAnimator;
class GameObject;

// The gesture hints: after the player has been idle for TimeSpeed seconds a hand shows how to use
// the selected weapon or how to grab the character. Hint 1 (grab) is wanted while isTutorial_One
// and isImpactHold hold; hints 2 to 5 follow the four flags the selected weapon sets. The touch
// dispatcher stops every hint when a weapon is used and restarts them on release; dragging the
// character stops hint 1. Any stop hides the hand at once.
class Tutorial : public Component {
 public:
  static constexpr int kHints = 5;
  static inline Instance<Tutorial> Ins;

  Ref<GameObject> objChid;  // the hand
  Ref<FrameAnimator> aniChild;
  float TimeSpeed = 4;
  bool isTutorial_One = false;
  bool isImpactHold = true;  // cleared for the scene once any weapon is chosen
  bool isTutorial_Two = false, isTutorial_Three = false, isTutorial_Four = false, isTutorial_Fire = false;
  SequenceHandle isCrroutine_One, isCrroutine_Two, isCrroutine_Three, isCrroutine_Four, isCrroutine_Fire;
  // Where the hand plays: the grab hint on this object (the torso), the weapon hints beside it at
  // weaponOffset, both kept inside the field's fieldHalfSize around the origin.
  Ref<GameObject> CharacterTarget;
  Vec2 weaponOffset{6, 2};
  Vec2 fieldHalfSize{18, 9};

  void awake() override;

  void StartTutorial_One() { start(0); }
  void StartTutorial_Two() { start(1); }
  void StartTutorial_Three() { start(2); }
  void StartTutorial_Four() { start(3); }
  void StartTutorial_Fire() { start(4); }
  void StopTutorial_One() { stop(0); }
  void StopTutorial_Two() { stop(1); }
  void StopTutorial_Three() { stop(2); }
  void StopTutorial_Four() { stop(3); }
  void StopTutorial_Fire() { stop(4); }

  // Shows or hides the hand (the shop hides it when it opens).
  void ActiveChild(bool on);
  void ActiveTutorial_1() { activate(0); }
  void ActiveTutorial_2() { activate(1); }
  void ActiveTutorial_3() { activate(2); }
  void ActiveTutorial_4() { activate(3); }
  void ActiveTutorial_5() { activate(4); }

  // Whether hint n (0..4) may be shown now.
  bool wanted(int n) const;
  bool handShown() const;
  // The hint the hand is playing, 1..5, or 0.
  int shownHint() const { return handShown() ? shown_ : 0; }
  // How often the dispatcher restarted the hints.
  int starts() const { return starts_; }
  void countStart() { ++starts_; }

  const char* typeName() const override { return "Tutorial"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  SequenceHandle& handle(int n);
  void start(int n);
  void stop(int n);
  void activate(int n);
  Sequence wait(int n);

  int shown_ = 0;
  int starts_ = 0;
};

}  // namespace bk
