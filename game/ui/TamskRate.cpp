/*
 * Keeps one rating pop-up in popup_ for all calls; without a parent node nothing is built or
 * shown.
 */
#include "game/ui/TamskRate.hpp"

#include "engine/core/GameObject.hpp"
#include "game/ui/RateManager.hpp"

namespace bk {

void TamskRate::CallRatePopup() {
  if (!popup_) {
    GameObject* parent = canvasTrans.get();
    if (!parent) return;
    popup_ = &RateManager::Build(parent->transform());
  }
  if (RateManager* p = popup_.get()) p->ShowPopup();
}

}  // namespace bk
