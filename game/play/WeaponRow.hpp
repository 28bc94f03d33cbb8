#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class CreateFix;
class GameObject;
class MainGame;

// Where the touch dispatcher keeps what a press places.
enum class WeaponSlot {
  None,         // fire and forget (grenade, rocket, syringe dart, nuclear bomb)
  Held,         // objGameOne: there from pointer-down to pointer-up; a press first removes the last
  Single,       // one of the single-instance slots: placed only while that slot is empty
  Penguin,      // ObjChimCanhCut: placed while the slot is empty or its object inactive
  PopcornBox,   // ObjGitBox: kept while its box stands, replaced once it has burst
  RobotOrGun,   // objWeaponTwo, shared by three weapons told apart by their code
  PropList,     // SpwamType_Two: every press adds one; pointer-up caps the list
  ClusterList,  // ListClumberBoom: placed while 3 or fewer are listed
};

// What pointer-up does for the selected weapon; every row also sets ClickChon.
enum class WeaponRelease {
  Mark,            // nothing more
  ReleaseHeld,     // the held weapon goes back after releaseDelay
  CapProps,        // the oldest prop goes once the list holds 13 or more
  CapPropsDetach,  // the same, detaching the oldest first (a piranha may hang on a body part)
  TrimClusters,    // the oldest cluster bomb leaves the list once it holds 5 or more
};

// One selectable weapon (or a category value with pointer-up work but no weapon of its own): what
// a press places and where the dispatcher keeps it, and what pointer-up does. The rows live in
// game/weapons/WeaponTable.cpp; a weapon's behaviour lives on its template.
struct WeaponRow {
  int category = 0, value = 0;
  // The weapon's shop button and the idChild of its stored keys ("TypeWeapon" 0 shopId); -1 for a
  // value that is not sold.
  int shopId = -1;
  const char* name = nullptr;                           // the shop's label; null: a value with no weapon of its own
  const char* icon = nullptr;                           // assets/sprites/ui/icons/icon_<icon>.svg
  GameObject* (*spawn)(CreateFix&, Vec3 at) = nullptr;  // what a press places
  WeaponSlot slot = WeaponSlot::None;
  Ref<GameObject> MainGame::*single = nullptr;  // WeaponSlot::Single: which slot
  int robotCode = 0;                            // WeaponSlot::RobotOrGun: 704, 705 or 706
  // Before placing: every listed prop but the newest, and the held weapon, go back to the pool.
  bool clearsProps = false;
  bool (*allow)(const MainGame&, Vec3 at) = nullptr;     // may refuse a press
  void (*placed)(MainGame&, GameObject* obj) = nullptr;  // after the slot rule placed one
  void (*pressed)(MainGame&) = nullptr;                  // a press that starts something of its own
  WeaponRelease release = WeaponRelease::Mark;
  float releaseDelay = 0;
  void (*released)(MainGame&, Vec3 at) = nullptr;  // pointer-up work before the release rule
  void (*dropped)(MainGame&) = nullptr;            // the held weapon was taken away by an opening panel
};

}  // namespace bk
