#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/RuntimeSystem.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class GameObject;

// Routes the pointer to the interface before the world sees it (add it to the runtime before the
// physics system so its pointer phase runs first).
//
// Each frame the topmost raycast target under the pointer is found: the last one drawn among the
// enabled canvases, skipping branches whose canvas groups do not block raycasts or have faded to
// alpha 0, and parts cut away by rect masks. A graphic's own alpha does not matter, so a
// transparent image blocks. Input::pointerOverUi is set whenever the pointer is over such a target,
// and for the whole of a press that began on one (so releasing a slider over the play field does
// not fire the world).
//
// A press goes to every enabled UiPointerHandler on the first object from the target up that has
// one; drags and the release go to the same object. A press on a button that moves further than
// dragThreshold moves to the nearest parent that takes drags (a scroll view).
class EventSystem : public RuntimeSystem {
 public:
  // Canvas units.
  float dragThreshold = 12;

  void pointerPhase() override;
  void sceneUnloading(Scene& scene) override;

  // The topmost element taking the pointer at a screen point (pixels, origin top left); null when none.
  static GameObject* raycast(Vec2 screenPx);
  // The object that has the current press, null when none.
  GameObject* pressTarget() const { return press_.get(); }

  // Clicks the button or toggle on obj as a tap would, if it is visible (see isVisible) and can be
  // used; false otherwise. For scripts and tests.
  static bool click(GameObject& obj);
  // Active in the hierarchy, under an enabled canvas, and not faded to alpha 0 by a canvas group.
  static bool isVisible(const GameObject& obj);

 private:
  Ref<GameObject> press_;
  Vec2 pressScreen_, lastScreen_;
  bool moved_ = false;    // the press went further than the drag threshold
  bool uiPress_ = false;  // the current press began over the interface
};

}  // namespace bk
