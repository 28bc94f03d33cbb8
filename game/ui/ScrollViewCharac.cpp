/*
 * Gathers the CharSpine entries found under ObjPanelClose when the base picker wakes, and hands
 * closing on to MainUi.
 */
#include "game/ui/ScrollViewCharac.hpp"

#include "engine/core/GameObject.hpp"
#include "game/hud/MainUi.hpp"
#include "game/ui/CharSpine.hpp"

namespace bk {

void ScrollViewCharac::collect() {
  // Clearing first keeps a repeated call from listing entries twice.
  ListChaSpine.clear();
  if (GameObject* panel = ObjPanelClose.get()) {
    std::vector<CharSpine*> found;
    panel->getComponentsInChildren<CharSpine>(found, true);
    for (CharSpine* c : found) ListChaSpine.emplace_back(c);
  }
}

void ScrollViewCharac::ActiocClose() {
  if (MainUi::Ins) MainUi::Ins->ActiveScaleParentProfile();
}

}  // namespace bk
