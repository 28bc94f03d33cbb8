#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class HingeJoint2D;
class MousePos;
class Rigidbody2D;

// The player's finger on the character: a short press on a body part kicks it, a longer hold
// grabs the part and drags it after the finger, letting go throws it with the drag's own motion.
// It reads and writes the controller's finger fields (hit, objHit, TimeClick, onCheckClcick, posVec,
// DragPlayer), which the rest of the game reads by those names.
//
// The finger is a body of its own, moved toward the pointer with smooth damping; the held part is
// pinned to it at its centre and turns freely on the pin, so the rest of the ragdoll hangs and
// swings from it under gravity and the part's speed when the finger lets go is the drag's.
class CharacterFinger {
 public:
  static constexpr float TapMin = 0.01f, TapMax = 0.1f;  // a press this long still counts as a tap
  static constexpr float DragAfter = 0.15f;              // held this long: the part is grabbed
  static constexpr float FloorLimit = -8.4f;             // a dragged part is never pulled lower
  static constexpr float HeadSpringPause = 1.f;          // the head hangs loose this long after a drop

  explicit CharacterFinger(MousePos& owner) : mp_(owner) {}

  // Every frame, before anything else the controller does.
  void step();
  static bool isBodyPart(const GameObject* g);
  // Where a held part is taken for a pointer at `pointer`: the pointer itself, never below the
  // floor limit and never off the field (a mouse held outside the window reports points beyond
  // it).
  Vec3 target(Vec3 pointer) const;
  // The finger's own body (null before the first grab) and the part pinned to it (null when none).
  Rigidbody2D* fingerBody() const { return body_.get(); }
  Rigidbody2D* pinned() const { return pinned_.get(); }

 private:
  void drag(GameObject& part);
  void tap(GameObject& part);
  void release();
  void pin(Rigidbody2D& part);
  void unpin();
  // Takes hold of the pressed part: everything the feet pinned lets go, the part is damped.
  void RigiDrag();
  // The kick of a tap: the torso and head are knocked away from the finger, a limb is turned.
  void ImpactMouse(GameObject& part);
  Sequence HeadSpringBack();

  MousePos& mp_;
  Ref<Rigidbody2D> body_;
  Ref<HingeJoint2D> pin_;
  Ref<Rigidbody2D> pinned_;
  bool draggedThisFrame_ = false;
  bool figureShownBefore_ = false;  // the animated figure showed when the last frame ended
  // The other parts' own drag while one hangs from the finger.
  struct Drag {
    Ref<Rigidbody2D> body;
    float drag = 0;
  };
  static constexpr int kParts = 6;
  Drag hanging_[kParts];
  int hangingCount_ = 0;
};

}  // namespace bk
