#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;
class Text;

// One background of the background picker: its price, ownership ("TypeBG" + page + background)
// and rewarded-ad count. A press buys it with coins (or opens the ad-unlock pop-up when coins are
// short) and applies an owned background after an interstitial; the picker stays open.
class BackGroundBtn : public Component {
 public:
  int IdTypeBG = 0;  // set by the picker from the entry's place
  int MoneyValue = 0;
  int numberAdsMax = 0;  // 0: ads cannot unlock it
  bool CheckBuy = false;
  Ref<GameObject> PriceList;
  Ref<Text> textPrice;
  Ref<Button> btn_BG;
  Ref<RectTransform> PopUpWea;
  Ref<GameObject> ObjXam;
  std::string Names;
  Ref<GameObject> ObjChosen;  // the mark on the background in use

  void awake() override;
  void onEnable() override;
  void update() override;

  int page() const;
  void Calculater();
  void ActionNumberAds();
  void ActionUseWeapon(int idChild, int idParent);

  const char* state() const;
  const char* typeName() const override { return "BackGroundBtn"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressed();
  void owned();
  void apply();
};

}  // namespace bk
