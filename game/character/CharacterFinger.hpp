#pragma once
#include "engine/core/Sequence.hpp"

namespace bk {

class GameObject;
class MousePos;

// The player's finger on the character: a short press on a body part kicks it, a longer hold
// grabs the part and drags it after the finger, letting go throws it with the drag's own motion.
// It reads and writes the controller's finger fields (hit, objHit, TimeClick, onCheckClcick, posVec,
// DragPlayer), which the rest of the game reads by those names.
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

 private:
  void drag(GameObject& part);
  void tap(GameObject& part);
  void release();
  // Takes hold of the pressed part: everything the feet pinned lets go, the part is damped.
  void RigiDrag();
  // The kick of a tap: the torso and head are knocked away from the finger, a limb is turned.
  void ImpactMouse(GameObject& part);
  Sequence HeadSpringBack();

  MousePos& mp_;
};

}  // namespace bk
