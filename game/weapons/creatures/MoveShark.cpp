/*
 * Moves the shark after the finger on each drag event, then turns it to the torso; drags are
 * ignored while MainUi's IsClick is set.
 */
#include "game/weapons/creatures/MoveShark.hpp"

#include "game/hud/MainUi.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

void MoveShark::onPointerDrag(const PointerEvent&) {
  if (MainUi::Ins && MainUi::Ins->IsClick) return;
  Mouse = WeaponKit::Pointer();
  WeaponKit::Follow(transform(), Mouse, MaxCurrentY, FollowSeconds);
  WeaponKit::FaceTorso(transform());
}

void MoveShark::onTriggerEnter(const Contact& c) { WeaponKit::BrushAnimatedFigure(c); }

}  // namespace bk
