#pragma once
#include "engine/ui/Rect.hpp"

namespace bk {

class GameObject;
class RectTransform;

// One element as the canvas walk sees it: its rect after layout and what its parents' canvas groups
// and masks make of it.
struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null only for a canvas without a rect transform
  Rect local;                     // the element's rect in its own units, the pivot at the origin
  float alpha = 1;                // product of the canvas groups' alpha
  bool interactable = true;       // every canvas group above is interactable
  bool blocksRaycasts = true;     // every canvas group above blocks raycasts
  bool clipped = false;           // a rect mask above limits drawing and hits to `clip`
  Rect clip;                      // screen pixels
};

}  // namespace bk
