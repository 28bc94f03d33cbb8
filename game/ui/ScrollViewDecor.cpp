/*
 * Gathers the background buttons under ObjPanelClose, numbering them as it goes, and hands closing
 * on to MainUi.
 */
#include "game/ui/ScrollViewDecor.hpp"

#include "engine/core/GameObject.hpp"
#include "game/hud/MainUi.hpp"
#include "game/ui/BackGroundBtn.hpp"

namespace bk {

void ScrollViewDecor::collect() {
  backGroundBtns.clear();
  if (GameObject* panel = ObjPanelClose.get()) {
    std::vector<BackGroundBtn*> found;
    panel->getComponentsInChildren<BackGroundBtn>(found, true);
    for (BackGroundBtn* b : found) {
      // Taken before the append, so the index matches the button's place in backGroundBtns,
      // starting at 0.
      b->IdTypeBG = static_cast<int>(backGroundBtns.size());
      backGroundBtns.emplace_back(b);
    }
  }
}

void ScrollViewDecor::ActiocClose() {
  if (MainUi::Ins) MainUi::Ins->ActiveScaleParentProfile();
}

}  // namespace bk
