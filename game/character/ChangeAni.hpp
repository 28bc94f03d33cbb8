#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;

// The character's two forms take turns: this animated figure, a skeletal animation of the whole
// character playing an idle show while the ragdoll's looks are hidden, and the live ragdoll. A tap
// on the figure, any damage or the end of the show hands over to the ragdoll, which is tossed up;
// changing or restoring the character (Ulit::ListChangeCharSpriteS) brings the figure back.
// SkeleTonAni's child i is character i's figure.
class ChangeAni : public Component {
 public:
  static inline Instance<ChangeAni> Ins;

  bool isActiveAni = false;  // the figure shows instead of the ragdoll
  Ref<Rigidbody2D> rigisBody;
  // The ragdoll's looks that the figure stands in for.
  Ref<GameObject> Body, Head, HatHead, HairHead, EeysHead, MoutHead, HandL, HandR, FootL, FootR;
  Ref<Collider2D> collider;
  Ref<GameObject> LineDay;  // the limb lines (and the neck)
  int StartID = 0;          // the character to return to after a trial
  Ref<GameObject> SkeleTonAni;
  std::vector<std::string> animations;  // used by index; at least six
  Vec2 TorsoHome{0, -4.6f};             // where the torso waits while the figure shows
  Vec2 TossVelocity{0, 80};             // x is added to the torso's x position

  void awake() override;
  void onEnable() override;
  void onPointerDown(const PointerEvent& e) override;

  // To the live ragdoll: its looks shown, the figure hidden, the hands restored, the behaviour
  // machine on, the torso tossed up and let go.
  void ActionAtive();
  // Hides the current character's figure.
  void ActionAtiveChar();
  // Back to the figure: the ragdoll's looks hidden, the current character's figure shown.
  void EventActive();
  // Re-skins everything for the stored character.
  void ActiveOnEnableCharacAni();
  // Restores the hands' look.
  static void ActiveOnEnableNV();
  // The torso back at its home, rotation zero, every axis frozen.
  void ResetTorso();

  // The current character's figure, or null.
  SkeletonAnimation* figure() const;
  // The animation the figure plays now (empty while it is hidden).
  std::string currentAnimation() const;
  bool showRunning() const;

  const char* typeName() const override { return "ChangeAni"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void startShow();
  void wakeUp();
  void showLooks(bool on);
  Sequence show();
  const std::string& clip(size_t i) const;
  SequenceHandle show_;
};

}  // namespace bk
