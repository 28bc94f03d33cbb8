#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class CharacterPreview;
class GameObject;
class RectTransform;

// The character trial offered at the claim of the third knock-out: a card slides in with the
// offered character playing its show; accepting (for a rewarded video) plays the next round with
// that character, declining keeps the player's own. Either way the character comes back. The
// player's own character is stored while a trial runs ("TryUserBack"), so it comes back at the
// trial's end even when the run ended in between.
class TryUser : public Component {
 public:
  static inline Instance<TryUser> Ins;
  static constexpr int kPending = 3;  // "TryUser": offered or running
  static constexpr int kDone = 4;     // declined, ended or replaced by a shop choice
  static constexpr float kHiddenY = 1500;

  int IdTypeUser = 0;     // the character offered
  bool IsCheckl = false;  // cleared when the trial is accepted
  Ref<Button> btnTry_User, btnClose;
  Ref<RectTransform> trans;  // the card
  Ref<GameObject> bg;        // the dimmer
  Ref<CharacterPreview> skeletonAnimationMy;

  static TryUser& Build(RectTransform& canvasRoot);

  // Ends a trial: a trial state of 3 becomes 4, and an accepted trial gives the player's own
  // character back. A pending offer that was never accepted only moves the state on.
  static void ChangeChar();
  // At start: a trial that was running when the last run ended is over.
  static void EndTrialLeftByLastRun();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // The card slides in (after the third knock-out's coins); the pointer is the panel's.
  void SlideIn();
  bool open() const { return open_; }

  const char* typeName() const override { return "TryUser"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressTry();
  void pressClose();
  void slideAway();

  bool open_ = false;  // slid in and no choice made yet
  bool accepted_ = false;
};

}  // namespace bk
