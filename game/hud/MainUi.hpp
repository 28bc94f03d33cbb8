#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;

// The HUD: the shared flags the play loop reads (a panel holds the pointer: IsClick; a scene-wide
// sequence owns the scene: IsBoomHatNhan; a timed weapon sequence runs: IsSaoRoi), the coin
// counter, the shop that slides down over the play field, the side panels, the achievement badge
// and the test toggles, and the slots through which others reach the shared panels.
class MainUi : public Component {
 public:
  static inline Instance<MainUi> Ins;
  static constexpr float kShopClosedY = 924;

  bool IsClick = false;
  bool IsBoomHatNhan = false;
  bool IsSaoRoi = false;
  Ref<GameObject> BGNgoiSao;
  Ref<GameObject> ObjKO, ObjGitBox, ObjRate;
  Ref<GameObject> ObjTich;  // the achievement badge
  Ref<Text> textGold;       // the coin counter
  // Coins already stored but still flying to the counter; the counter leaves them out until they land.
  int CoinsOnTheWay = 0;

  Ref<Button> btn_Shop, btn_Close, btn_Close_Two;
  Ref<GameObject> btn_Shop_Gia;
  Ref<RectTransform> ObShop;
  Ref<Button> btn_Weapon, btn_profile, btn_Setting, btn_Achievment, btn_DiemDanh;
  Ref<GameObject> ObjWeapon, ObjProfile, ObjSetting, ObjAchievment, PopUpDiemDanh;
  Ref<GameObject> ParentProfile;
  // The profile panel's tabs (TypeWeapon), filled by the panel that builds them.
  std::vector<Ref<Component>> ListProFile;
  Ref<GameObject> ThungRac, ThungRacNap;
  // The lucky spin's HUD button and the free-coin tab, set by the panels that build them.
  Ref<GameObject> btnSpin, btnFree;
  Ref<Button> btnGound, btnhp;
  Ref<CanvasGroup> CVGround_One, CVGround_Two, CVGround_Hp;
  bool CheckGround = false;
  bool CheckHP = true;

  // Builds the shop button and panel, the side buttons with stand-in panels (the profile panel is
  // the scene's own), the badge and the
  // test toggles under the canvas root. Returns the shop panel, where the shop's content goes.
  RectTransform& build(RectTransform& root);

  void awake() override;
  void start() override;
  // Shows the stored coin balance on the counter.
  void TextGoldTime();
  // Shows a passing value (a count-down) without touching the store.
  void ShowCoins(int value);
  void LoadUpdate();
  void CloseMainUi();
  void CloseMainUiWin();
  // The shared closing slide: btn_Close hidden, tab shown, slide up, medium rectangle hidden;
  // showShop re-shows btn_Shop; arrived runs when the panel is up.
  void SlideShopClosed(bool showShop, std::function<void()> arrived = {});
  void ActiveScaleWeaponL();
  void ActiveScaleParentProfile();
  static void ActionScale(RectTransform& panel, float value);
  void ActionShow_FullWeapon();
  void ActionShow_Fullprofile();
  void ActionShow_FullSetting();
  void ActionShow_FullAchievment();
  void ActionShow_FullDienDanh();
  void TestGames();
  // Whether some achievement stands at its completion value, unclaimed.
  static bool AchievementWaiting();
  // Moves a piece of the HUD built after the panels (the free-coin tab, the first-run hints) under
  // them among its siblings, so an open panel and its dimmer cover it.
  void PlaceUnderPanels(Transform& t) const;

  float shopY() const;
  const char* shopState() const;

  const char* typeName() const override { return "MainUi"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool blocked() const { return IsBoomHatNhan || IsSaoRoi; }
  void pressShop();
  void pressClose();
  void pressWeapon();
  void pressProfile();
  void pressSetting();
  void pressAchievment();
  void pressDiemDanh();
  void pressGround();
  void pressHp();
  void popIn(Transform& t);
};

}  // namespace bk
