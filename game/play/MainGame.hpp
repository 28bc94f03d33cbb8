#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/play/SwichTypeWeapon.hpp"
#include "game/play/WeaponRow.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Transform;

// Turns the player's touches into weapon actions and keeps what the weapons left in the scene:
// one slot per single-instance weapon, the capped prop list, the cluster-bomb list and the two
// rain sequences. The selected weapon is the block of eight category values; what each value does
// on a press and a release is its row of the weapon table, which the scene hands in.
class MainGame : public Component {
 public:
  static inline Instance<MainGame> Ins;

  SwichTypeWeapon_One TypeWeapon_One = SwichTypeWeapon_One::None;
  SwichTypeWeapon_Two TypeWeapon_Two = SwichTypeWeapon_Two::None;
  SwichTypeWeapon_Three TypeWeapon_Three = SwichTypeWeapon_Three::None;
  SwichTypeWeapon_Four TypeWeapon_Four = SwichTypeWeapon_Four::None;
  SwichTypeWeapon_Five TypeWeapon_Five = SwichTypeWeapon_Five::None;
  SwichTypeWeapon_Six TypeWeapon_Six = SwichTypeWeapon_Six::None;
  SwichTypeWeapon_Seven TypeWeapon_Seven = SwichTypeWeapon_Seven::None;
  SwichTypeWeapon_Eight TypeWeapon_Eight = SwichTypeWeapon_Eight::None;

  Ref<GameObject> ObjHP;
  Ref<GameObject> BodyTarget;
  Ref<GameObject> HandL_Targert, HandR_Targert, FootL_Target, FootR_Target, Head_Target;
  Ref<GameObject> AnimatedToon;
  Ref<GameObject> ObjClicKTNT;
  std::vector<Ref<GameObject>> ListClumberBoom;
  Ref<GameObject> ObjChimCanhCut;
  Ref<GameObject> ObjGitBox;
  std::vector<Ref<GameObject>> ListNgo;
  std::vector<Ref<GameObject>> SpwamType_Two;
  Ref<GameObject> objGameOne;
  Ref<GameObject> objWeaponTwo, objWeaponThree, objWeaponFour, objWeaponFive, objWeaponSix, objWeaponSeven,
      objWeaponEight;
  int NumberDestroy = 0;
  int WeaponGame = 0;
  float Distance = 0;
  Collider2D* HIT = nullptr;
  Vec3 CameraMouse;
  bool ClickChon = false;
  // The weapon table (game/weapons/WeaponTable), set by the scene.
  std::span<const WeaponRow> weaponRows;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void ActionDow();
  void ActionUp();
  Sequence ActionStore();
  Sequence ActionStat();
  Sequence ActionChimCanhCut();
  void ActionCliearGitBox();
  void AddNODienDat();
  void StartTutorial();
  void StopTutorial();

  // Writes the eight category values as a weapon button does: category (1..8) = value, the rest 0.
  void SelectWeapon(int category, int value);
  // The eight values in category order.
  void typeValues(int out[8]) const;

  const char* typeName() const override { return "MainGame"; }
  bool snapshot(nlohmann::json& out) const override;

  // The slot operations the weapon rows' press and release work builds on.
  void placeStarryBackground();
  // Returns every listed prop but the newest (they stay listed) and the held weapon.
  void clearAllButNewest();
  // The oldest prop goes once the list holds 13 or more (detached first if asked).
  void capPropList(bool detachOldest = false);
  // The held weapon goes back after `delay`; the slot is cleared at once.
  void releaseHeld(float delay);
  static void addOnce(std::vector<Ref<GameObject>>& list, GameObject* obj);
  static void returnIfActive(GameObject* obj, float delay = 0);

 private:
  void InputMouseDow();
  void InputMouseUp();
  const WeaponRow* row(int category, int value) const;
  // One category's press; false ends the whole pointer-down action (the same robot is in place).
  bool press(const WeaponRow& row, Vec3 p);
  void release(const WeaponRow& row);
};

}  // namespace bk
