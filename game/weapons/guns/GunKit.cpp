/*
 * Borrows flashes and aiming dots from the CreateFix spawner and hangs them on a gun's nodes;
 * without a spawner or a node, nothing happens.
 */
#include "game/weapons/guns/GunKit.hpp"

#include "engine/core/GameObject.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

void GunKit::muzzleFlash(GameObject* node, int effect) {
  if (!node || !CreateFix::Ins) return;
  GameObject* eff = CreateFix::Ins->CreateGunList(effect, 1);
  if (!eff) return;
  eff->transform().setParent(&node->transform(), false);
  eff->transform().setLocalPosition({});
  eff->transform().setLocalEulerAngles({0, 90, 0});
}

void GunKit::aimingDots(GameObject* gun, GameObject* parent, float count, float spacing, float& distance,
                        Ref<GameObject>& last, std::vector<Ref<GameObject>>& list) {
  if (!parent || !gun || !CreateFix::Ins) return;
  // A fractional count rounds up: 2.5 gives three dots. Starting from distance 0 with spacing 0.5,
  // they sit at 0.5, 1 and 1.5.
  for (int i = 1; static_cast<float>(i - 1) < count; ++i) {
    GameObject* dot = CreateFix::Ins->CreateDirectorGun(gun->transform());
    if (!dot) return;
    last = dot;
    list.emplace_back(dot);
    dot->transform().setParent(&parent->transform(), false);
    distance += spacing;
    dot->transform().setLocalPosition({distance, 0, 0});
  }
}

}  // namespace bk
