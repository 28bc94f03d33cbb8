#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class ClickWeapon;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;

// A category button of the weapon shop and the base of the weapon buttons. A category with a
// sub-panel numbers the weapon buttons under it (their idTypeWeapon, the idChild of their store
// keys) when it wakes and opens the sub-panel when pressed. A tab without a sub-panel lists the
// buttons of one weapon family and, pressed, scrolls the shop's grid to the first of them.
class TypeWeapon : public Component {
 public:
  int idTypeWeapon = 0;
  Ref<Button> btn_weapon;
  Ref<GameObject> ObjChildWeapon;
  Ref<GameObject> ObjFireWeapons;
  std::vector<Ref<ClickWeapon>> ListIdType;
  Ref<Text> textNumberChildWeapon;
  int counds = 0, couns = 0;
  bool Check = true;
  std::string NAMES;
  Ref<ScrollRect> ScrollGrid;  // tabs: the grid to scroll

  void awake() override;
  void AddListChild();
  void NumberChild();
  void NoAds();
  void ShowFullChild();
  void ActiveScale();
  static void ActionScale(RectTransform& rect, float value);
  virtual void GetComponentWeapon();

  const char* typeName() const override { return "TypeWeapon"; }

 protected:
  virtual void pressed();
};

}  // namespace bk
