#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;

// The ad-unlock pop-up, opened by a shop entry the player cannot afford (a weapon, a background
// or a character): it shows how many rewarded videos were watched for the item out of how many
// unlock it ("1/3"), counts each one watched into the store, and at the target unlocks and selects
// the item through the Ulit lists of its kind. The opener slides `trans` in, shows `ObjXam`, calls
// ActiveData and sets its kind flag.
class PopUpWeapon : public Component {
 public:
  static inline Instance<PopUpWeapon> Ins;
  static constexpr float kHiddenY = 1500;

  int numberAds = 0, numberAdbMax = 0;
  int id_child = -1, id_Parent = -1;
  bool TypeWeapon = false, TypeBG = false, TypeCharac = false;
  bool IsTuTwo = false, IsTuThree = false, IsTuFour = false, IsTuFire = false;
  Ref<Text> textMission;
  Ref<Button> btnMission, btnClose;
  Ref<RectTransform> trans;
  Ref<GameObject> ObjXam;
  Ref<Image> ObjItem;  // the item's picture, when the opener gives one

  static PopUpWeapon& Build(RectTransform& canvasRoot);

  void awake() override;

  void ActiveData(int numberA, int numberAMaX, int idChild, int idParent);
  void TutorialWeapon(bool isTwo, bool isThree, bool ISFour, bool isFire);
  // Shows the item's picture (none hides it).
  void ShowItem(const Sprite* picture);
  // Slides away; the watched count stays stored (the close button, a knock-out).
  void CloseWepon();

  bool open() const;
  const char* typeName() const override { return "PopUpWeapon"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressMission();
  void pressClose();
  void watched();
  void slideAway();

  bool closing_ = false;  // sliding away: a late reward counts nothing
};

}  // namespace bk
