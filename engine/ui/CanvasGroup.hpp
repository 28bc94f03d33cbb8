#pragma once
#include "engine/core/Component.hpp"

namespace bk {

class GameObject;

// Fades and gates a whole branch of the interface: alpha multiplies the drawing of the element and
// everything under it; a group that is not interactable disables the controls under it; one that
// does not block raycasts lets the pointer through to what lies below (or to the world). A branch
// whose alpha comes to 0 takes no pointer either.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  CanvasGroup();
  ~CanvasGroup() override;

  // The product of the alphas of the enabled groups on the object and its parents.
  static float chainAlpha(const GameObject& g);
  // Every enabled group on the object and its parents is interactable.
  static bool chainInteractable(const GameObject& g);

  const char* typeName() const override { return "CanvasGroup"; }
};

}  // namespace bk
