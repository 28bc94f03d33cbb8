#include "game/hud/MainUi.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

// Accepts a reference to a game object or to a component, whose owning object is then switched. An
// empty reference is skipped, so callers need no check.
template <class T>
void show(const Ref<T>& r, bool on) {
  if (T* c = r.get()) {
    if constexpr (std::is_same_v<T, GameObject>) c->setActive(on);
    else c->gameObject().setActive(on);
  }
}

Text& label(RectTransform& parent, const std::string& s, float size) {
  RectTransform& rt = RectTransform::create("Label", parent.transform());
  rt.stretch(4, 4, 4, 4);
  auto& t = rt.gameObject().addComponent<Text>();
  t.fontSize = size;
  t.bold = true;
  t.wrap = false;
  t.color = Color::rgb(0xFFFFFF);
  t.setText(s);
  return t;
}

// One anchor serves as both anchor corners and the pivot: {1, 0} with {-120, 80} puts the button's
// lower right corner 120 left of and 80 above the parent's.
Button& button(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& text, uint32_t rgb = 0x1D3557) {
  RectTransform& rt = RectTransform::create(name, parent.transform());
  rt.set(anchor, anchor, anchor, pos, size);
  auto& img = rt.gameObject().addComponent<Image>();
  img.setSprite("ui/button");
  img.color = Color::rgb(rgb, 0.92f);
  // Height or text length limits the font, whichever gives less. At 170 x 110, "Weapons" gets
  // min(39.6, 212.5 / 7 = 30.4) and "Daily" min(39.6, 42.5) = 39.6. Empty text must stay out, as
  // its length is the divisor.
  if (!text.empty()) label(rt, text, std::min(size.y * 0.36f, size.x * 1.25f / static_cast<float>(text.size())));
  return rt.gameObject().addComponent<Button>();
}

// A full-screen stand-in panel with a title and a close button that hides it.
GameObject& panel(const std::string& name, RectTransform& parent, const std::string& title,
                  std::function<void()> closed) {
  RectTransform& rt = RectTransform::create(name, parent.transform(), false);
  rt.stretch(0, 0, 0, 0);
  rt.gameObject().addComponent<Image>().color = Color::rgb(0x0B132B, 0.88f);
  RectTransform& head = RectTransform::create("Title", rt.transform());
  head.set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {900, 110});
  label(head, title, 64);
  GameObject* g = &rt.gameObject();
  Button& close = button("BtnClose_" + name, rt, {1, 1}, {-90, -90}, {120, 120}, "X", 0xE63946);
  close.onClick.addListener([g, closed] {
    if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
    g->setActive(false);
    if (closed) closed();
  });
  return *g;
}

}  // namespace

RectTransform& MainUi::build(RectTransform& root) {
  // Side buttons on the left, the check-in under them.
  const char* side[] = {"Weapons", "Profile", "Settings", "Awards"};
  // The loop assigns through these addresses; the three arrays are matched by index and must keep
  // the same order.
  Ref<Button>* sideRefs[] = {&btn_Weapon, &btn_profile, &btn_Setting, &btn_Achievment};
  const char* sideNames[] = {"BtnWeaponPanel", "BtnProfile", "BtnSetting", "BtnAchievment"};
  for (int i = 0; i < 4; ++i)
    *sideRefs[i] = &button(sideNames[i], root, {0, 0.5f}, {100, 240.f - i * 130.f}, {170, 110}, side[i]);
  btn_DiemDanh = &button("BtnDiemDanh", root, {0, 0.5f}, {100, -290}, {170, 110}, "Daily", 0x2A9D8F);
  RectTransform& tich = RectTransform::create("ObjTich", btn_Achievment->transform());
  tich.set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {36, 36});
  auto& dot = tich.gameObject().addComponent<Image>();
  dot.setSprite("ui/icon_round");
  dot.color = Color::rgb(0xE63946);
  dot.raycastTarget = false;
  ObjTich = &tich.gameObject();

  // Test toggles, bottom right.
  btnGound = &button("BtnGround", root, {1, 0}, {-120, 80}, {200, 90}, "Ground", 0x6C757D);
  btnhp = &button("BtnHp", root, {1, 0}, {-340, 80}, {200, 90}, "HP bar", 0x6C757D);

  // Stand-in panels until their screens exist.
  ObjWeapon = &panel("ObjWeapon", root, "Weapons", [] {
    if (Ins) Ins->IsClick = false;
  });
  // No closing callback here or for the awards: their openers leave IsClick alone, while those of
  // the weapon and daily panels set it, so closing must clear it.
  ObjSetting = &panel("ObjSetting", root, "Settings", nullptr);
  ObjAchievment = &panel("ObjAchievment", root, "Awards", nullptr);
  PopUpDiemDanh = &panel("PopUpDiemDanh", root, "Daily reward", [] {
    if (Ins) Ins->IsClick = false;
  });

  // The shop: 924 tall under the top edge when open, just above it when closed.
  RectTransform& shop = RectTransform::create("ObShop", root.transform());
  // kShopClosedY is both the height and the closed offset. With the pivot on the panel's top edge,
  // raising it by 924 lays its lower edge exactly on the root's top edge, and y 0 brings it fully
  // in.
  shop.set({0, 1}, {1, 1}, {0.5f, 1}, {0, kShopClosedY}, {0, kShopClosedY});
  shop.gameObject().addComponent<Image>().color = Color::rgb(0x14213D, 0.96f);
  ObShop = &shop;
  RectTransform& tab = RectTransform::create("ShopTab", shop.transform());
  tab.set({0, 0}, {0, 0}, {0, 1}, {280, 0}, {260, 100});
  auto& tabImg = tab.gameObject().addComponent<Image>();
  tabImg.setSprite("ui/button");
  tabImg.color = Color::rgb(0xF4A261);
  tabImg.raycastTarget = false;
  // No label of its own: at rest the shop button lies on it and says it, and a second label under
  // the button's would show through its edges.
  btn_Shop_Gia = &tab.gameObject();
  btn_Close = &button("BtnClose", shop, {1, 1}, {-80, -70}, {110, 110}, "X", 0xE63946);
  btn_Close->gameObject().setActive(false);
  // Under the weapon grid's lower edge, lined up with its right edge.
  btn_Close_Two = &button("BtnCloseTwo", shop, {1, 0}, {-210, 22}, {240, 100}, "Back", 0xE63946);
  // Over the tab, so the closed shop reads as one control.
  btn_Shop = &button("BtnShop", root, {0, 1}, {280, 0}, {260, 100}, "SHOP", 0xF4A261);
  return shop;
}

void MainUi::awake() {
  Ins = this;
  LoadUpdate();
  // Skips buttons that were not built; one helper serves them all by calling the handler through a
  // member pointer.
  auto on = [this](Ref<Button>& b, void (MainUi::*fn)()) {
    if (Button* p = b.get()) p->onClick.addListener([this, fn] { (this->*fn)(); });
  };
  on(btn_Shop, &MainUi::pressShop);
  on(btn_Close, &MainUi::pressClose);
  on(btn_Close_Two, &MainUi::pressClose);
  on(btn_Weapon, &MainUi::pressWeapon);
  on(btn_profile, &MainUi::pressProfile);
  on(btn_Setting, &MainUi::pressSetting);
  on(btn_Achievment, &MainUi::pressAchievment);
  on(btn_DiemDanh, &MainUi::pressDiemDanh);
  on(btnGound, &MainUi::pressGround);
  on(btnhp, &MainUi::pressHp);
  TextGoldTime();
  TestGames();
  Ulit::listPanelWins.add(this, [this] { CloseMainUiWin(); });
}

void MainUi::start() {
  TextGoldTime();
  TestGames();  // the services controller may have been switched after the wake
}

// With 500 stored and 120 in flight the counter reads 380. The inner clamp keeps a negative
// CoinsOnTheWay from raising the figure; the outer one shows 0 when more is in flight than stored.
void MainUi::TextGoldTime() { ShowCoins(std::max(0, SaveData::GetCoindGold() - std::max(0, CoinsOnTheWay))); }

void MainUi::ShowCoins(int value) {
  if (Text* t = textGold.get()) t->setText(std::to_string(value));
}

// Starts from t's own index, so a piece already below the panels stays put. Panels under another
// parent are ignored, since sibling indices compare only within one parent. With t at 12 and
// panels at 5 to 9, t goes to 5.
void MainUi::PlaceUnderPanels(Transform& t) const {
  int lowest = t.siblingIndex();
  for (const GameObject* panel : {ObjWeapon.get(), ObjProfile.get(), ObjSetting.get(), ObjAchievment.get(),
                                  PopUpDiemDanh.get(), ObShop ? &ObShop->gameObject() : nullptr})
    if (panel && panel->transform().parent() == t.parent())
      lowest = std::min(lowest, panel->transform().siblingIndex());
  t.setSiblingIndex(lowest);
}

// The second achievement counts only when each of its goals stands at 1. The tests are for
// equality: a Four value of 100 lights the badge, 99 or 101 does not.
bool MainUi::AchievementWaiting() {
  if (SaveData::GetTypeAchievment_One() == 1) return true;
  bool allTwo = true;
  for (int i = 0; i < SaveData::kAchievmentTwoGoals; ++i) allTwo = allTwo && SaveData::GetTypeAchievment_Two(i) == 1;
  return allTwo || SaveData::GetTypeAchievment_Three() == 50 || SaveData::GetTypeAchievment_Four() == 100 ||
         SaveData::GetTypeAchievment_Fire() == 100 || SaveData::GetTypeAchievment_Six() == 100 ||
         SaveData::GetTypeAchievment_Seven() == 10 || SaveData::GetTypeAchievment_Eghit() == 500;
}

void MainUi::LoadUpdate() { show(ObjTich, AchievementWaiting()); }

float MainUi::shopY() const {
  RectTransform* s = ObShop.get();
  return s ? s->anchoredPosition().y : kShopClosedY;
}

// Any value between or beyond the two ends counts as moving, including the negative y where the
// opening slide's OutBack ease overshoots 0.
const char* MainUi::shopState() const {
  float y = shopY();
  if (y == kShopClosedY) return "closed";
  if (y == 0) return "open";
  return "moving";
}

void MainUi::pressShop() {
  RectTransform* shop = ObShop.get();
  // An open or overshooting shop ignores the press. One still sliding shut, say at y 500, accepts
  // it, because SlideShopClosed() gives the button back before the slide ends.
  if (blocked() || !shop || !(shop->anchoredPosition().y > 1)) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
  IsClick = true;
  if (Tutorial::Ins) Tutorial::Ins->ActiveChild(false);
  show(btn_Shop, false);
  // A closing slide may still be running; left alive, it would pull y back towards 924 against the
  // new one.
  gameObject().scene().runtime().tweens().kill(shop);
  UiTweens::anchorPos(*shop, {0, 0}, 0.3f).setEase(Ease::OutBack).onComplete([this] {
    show(btn_Close, true);
    show(btn_Shop_Gia, false);
  });
  if (API::Instance) API::Instance->ShowMRecAds();
}

void MainUi::pressClose() {
  if (blocked()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  CloseMainUi();
  // Cleared at once, without waiting for the slide. CloseMainUi() leaves the flag alone, so code
  // that closes the shop directly does not release it.
  IsClick = false;
}

void MainUi::SlideShopClosed(bool showShop, std::function<void()> arrived) {
  // The first-run layout keeps the shop's controls back until the first round is over.
  if (TutorialStart::Ins && TutorialStart::Ins->hidesShop()) showShop = false;
  show(btn_Close, false);
  if (showShop) show(btn_Shop_Gia, true);
  if (RectTransform* shop = ObShop.get()) {
    gameObject().scene().runtime().tweens().kill(shop);
    Tween& t = UiTweens::anchorPos(*shop, {0, kShopClosedY}, 0.3f).setEase(Ease::Linear);
    // The callback hangs on the tween, so without a shop panel it is not called.
    if (arrived) t.onComplete(std::move(arrived));
  }
  if (showShop) show(btn_Shop, true);
  if (API::Instance) API::Instance->HideMRecAds();
}

void MainUi::CloseMainUi() { SlideShopClosed(true); }

void MainUi::CloseMainUiWin() {
  // Before the first completed round the first-run tutorial keeps the shop controls hidden.
  SlideShopClosed(SaveData::GetRate() > 0);
}

// The jump to half size gives the tween room to grow even when the piece already stood at full
// size; OutElastic swings past 1 before settling.
void MainUi::popIn(Transform& t) {
  t.setLocalScale({0.5f, 0.5f, 0.5f});
  gameObject().scene().runtime().tweens().scale(t, 1.f, 0.8f).setEase(Ease::OutElastic);
}

void MainUi::ActiveScaleWeaponL() {
  for (Ref<Button>* b : {&btn_Weapon, &btn_profile, &btn_Setting, &btn_Achievment})
    if (Button* p = b->get()) popIn(p->transform());
}

void MainUi::ActiveScaleParentProfile() {
  for (auto& r : ListProFile)
    if (Component* t = r.get()) t->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  for (auto& r : ListProFile)
    if (Component* t = r.get()) popIn(t->transform());
}

void MainUi::ActionScale(RectTransform& panel, float value) { panel.transform().setLocalScale({value, value, value}); }

void MainUi::ActionShow_FullWeapon() {
  IsClick = true;
  show(ObjWeapon, true);
}
void MainUi::ActionShow_Fullprofile() {
  show(ObjProfile, true);
  ActiveScaleParentProfile();
}
void MainUi::ActionShow_FullSetting() { show(ObjSetting, true); }
void MainUi::ActionShow_FullAchievment() { show(ObjAchievment, true); }
void MainUi::ActionShow_FullDienDanh() {
  IsClick = true;
  show(PopUpDiemDanh, true);
}

void MainUi::pressWeapon() {
  if (blocked()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  ActionShow_FullWeapon();
}

void MainUi::pressProfile() {
  if (blocked()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  ActionShow_Fullprofile();
}

void MainUi::pressSetting() {
  if (blocked()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  ActionShow_FullSetting();
}

void MainUi::pressAchievment() {
  if (blocked()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  ActionShow_FullAchievment();
}

void MainUi::pressDiemDanh() {
  API* api = API::Instance;
  // Counted before the guard: every press is logged.
  if (api) api->Log_ButtonKhac("ButtonDiemDanh", Mathf::addSaturated(api->GetButtonKhac("ButtonDiemDanh"), 1));
  if (blocked()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  // The opening is handed over as a callback that may run after this component is gone, so the
  // token is tested before the component is touched. With no API object the panel opens right
  // away.
  auto open = [life = lifeToken(), this] {
    if (!life.expired()) ActionShow_FullDienDanh();
  };
  if (api) api->ShowFull(open);
  else open();
}

void MainUi::pressGround() {
  // The alpha comes from the old flag, which flips last: CheckGround starts false, so the first
  // press gives alpha 1.
  float a = CheckGround ? 0.f : 1.f;
  if (CanvasGroup* g = CVGround_One.get()) g->alpha = a;
  if (CanvasGroup* g = CVGround_Two.get()) g->alpha = a;
  CheckGround = !CheckGround;
}

void MainUi::pressHp() {
  // CheckHP starts true, so the first press hides. One new value drives the canvas group, both
  // objects and the flag, keeping them in step.
  bool on = !CheckHP;
  if (CanvasGroup* g = CVGround_Hp.get()) g->alpha = on ? 1.f : 0.f;
  show(ThungRac, on);
  show(ThungRacNap, on);
  CheckHP = on;
}

void MainUi::TestGames() {
  bool test = API::Instance && API::Instance->testGame;
  show(btnhp, test);
  show(btnGound, test);
}

bool MainUi::snapshot(nlohmann::json& out) const {
  out["IsClick"] = IsClick;
  out["IsBoomHatNhan"] = IsBoomHatNhan;
  out["IsSaoRoi"] = IsSaoRoi;
  GameObject* bg = BGNgoiSao.get();
  // This needs the parents active too, while the badge reports only its own switch and can read
  // true under a hidden parent.
  out["BGNgoiSao"] = bg && bg->activeInHierarchy();
  out["shopState"] = shopState();
  out["shopY"] = shopY();
  GameObject* tich = ObjTich.get();
  out["badgeShown"] = tich && tich->activeSelf();
  out["CheckGround"] = CheckGround;
  out["CheckHP"] = CheckHP;
  return true;
}

}  // namespace bk
