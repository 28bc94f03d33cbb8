#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "game/play/SwichTypeWeapon.hpp"
#include "game/ui/TypeWeapon.hpp"

namespace bk {

class Image;
class GameObject;

// Sound kind of a weapon button; every kind leads to the same category sound (the category's id
// picks the line).
enum class TypeAudio { Type_0 = 0, Type_1, Type_2, Type_3, Type_4, Type_5 };

// One weapon of the shop. Shows it owned, for sale, as a hidden or a locked silhouette; a press
// buys it with coins, asks the ad-unlock pop-up when coins are short, and selects a usable weapon
// after an interstitial: the shop closes and the eight category values of MainGame are written.
// Ownership lives in the store ("TypeWeapon" + idParent + idChild).
class ClickWeapon : public TypeWeapon {
 public:
  TypeAudio typeAudio = TypeAudio::Type_0;
  SwichTypeWeapon_One Type_One = SwichTypeWeapon_One::None;
  SwichTypeWeapon_Two Type_Two = SwichTypeWeapon_Two::None;
  SwichTypeWeapon_Three Type_Three = SwichTypeWeapon_Three::None;
  SwichTypeWeapon_Four Type_Four = SwichTypeWeapon_Four::None;
  SwichTypeWeapon_Five Type_Five = SwichTypeWeapon_Five::None;
  SwichTypeWeapon_Six Type_Six = SwichTypeWeapon_Six::None;
  SwichTypeWeapon_Seven Type_Seven = SwichTypeWeapon_Seven::None;
  SwichTypeWeapon_Eight Type_Eight = SwichTypeWeapon_Eight::None;
  Ref<TypeWeapon> typeWeaponParent;
  Ref<Image> WP_White, WP_Black, Child_WP_Black;
  Ref<GameObject> ObjHide, ObjLock;
  Ref<GameObject> PriceList, ObjIcon;
  Ref<Text> textPrice;
  bool CheckBuy = false;
  bool isBlack = false;
  bool isLook = false;
  int MoneyValue = 0;
  int numberAdsMax = 0;
  Ref<RectTransform> PopUpWea;
  Ref<GameObject> ObjXam;
  Ref<Text> textName;
  bool IsTutorialTwo = false, IsTutorialThree = false, IsTutorialFour = false, IsTutorialFire = false;
  std::string wpName;
  std::string NamesWP;
  // False for a weapon the lucky spin never gives (set from the shop's list).
  bool LuckySpinPrize = true;

  void awake() override;
  void onEnable() override;
  void GetComponentWeapon() override;

  void Calculater();
  void CalculaterGold(int money);
  void ShowFullWP();
  void NoAdS();
  void ActionNumberAds();
  void ActionClaim();
  void ActionUseWeapon(int idChild, int idParent);
  void ClearTNT();
  void ClearWPTWO();
  void CreateBGBongToi();
  void Tutorial_Weapon();
  void TypeSoundS();
  void AddNODienDat();

  int categoryId() const { return typeWeaponParent ? typeWeaponParent->idTypeWeapon : 0; }
  // The one category (1..8) whose value is not 0, or 0.
  int family() const;
  // "owned", "sale", "hidden" or "locked", from the display flags.
  const char* state() const;

  const char* typeName() const override { return "ClickWeapon"; }

 protected:
  void pressed() override;

 private:
  void showOwned();
  void showSilhouette(bool writeName);
  void writeValues();
  void closeShop(bool withSound);
  void setPrice();
};

}  // namespace bk
