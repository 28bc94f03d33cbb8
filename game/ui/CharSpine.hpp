#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;
class SkeletonGraphic;
class Text;

// One character of the character picker: its price, ownership ("CharLook_" + page + character),
// the rewarded-ad count toward it and its skeletal preview. A press buys it with coins (or opens
// the ad-unlock pop-up when coins are short) and chooses an owned character after an
// interstitial: the effects are cleared, everything re-skins and the figure slides out and back
// in as the new character.
class CharSpine : public Component {
 public:
  Ref<Button> btn_Price;
  Ref<GameObject> PriceList;  // the price tag
  Ref<Text> textPrice;
  bool CheckBuy = false;
  int MoneyValue = 0;
  int numberAdsMax = 0;  // 0: ads cannot unlock it
  int IdTypeBG = 0;      // the character
  bool isLock = false;
  Ref<RectTransform> PopUpWea;
  Ref<GameObject> ObjXam;
  Ref<SkeletonGraphic> preview;
  std::vector<std::string> animations;  // the preview's clips, by index as the figure's
  int Counds = 0;
  std::string Names;
  Ref<GameObject> ObjChosen;  // the mark on the character in play
  Ref<GameObject> ObjPanel;   // closed once a character is chosen, so the change shows

  void awake() override;
  void onEnable() override;
  void update() override;

  // The page the entry sits on: its parent's place among its siblings.
  int idParent() const;
  void Calculater();
  void ActionNumberAds();
  void ActionClaimChar();
  void ActionUseWeapon(int idChild, int idParent);
  // Chooses this character (after the interstitial).
  void ShowFull();

  const char* state() const;
  const char* typeName() const override { return "CharSpine"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressed();
  void owned();
  void checkOwned();
  // Stores the character, clears the effects, re-skins and slides the figure; restart: the
  // figure's show starts over when it is back.
  void choose(bool restart);
  Sequence showPreview();
};

}  // namespace bk
