/*
 * Counts rewarded videos towards one shop item and hands the item over when the target is met.
 * ActiveData takes the counts and ids, and one of the three kind flags says which sort of item it
 * is; open() needs such a flag and no closing slide begun. A press on the watch button goes
 * through the ad gate to watched(), which stores the new count and, at the target, fires the lists
 * of that kind, slides the card away and passes the tutorial flags on.
 */
#include "game/ui/PopUpWeapon.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

PopUpWeapon& PopUpWeapon::Build(RectTransform& canvasRoot) {
  RectTransform& root = RectTransform::create("PopUpWeapon", canvasRoot.transform());
  root.stretch();
  auto& p = root.gameObject().addComponent<PopUpWeapon>();
  Image& dim = PanelKit::dimmer("ObjXam", root.transform());
  // The pop-up starts closed: dimmer off and card parked at kHiddenY, the same state slideAway
  // returns it to.
  dim.gameObject().setActive(false);
  Image& card = PanelKit::card("PopUpWeaponCard", root.transform(), "UNLOCK", {0, kHiddenY}, {860, 680});
  Transform& c = card.transform();
  PanelKit::image("Rays", c, "ui/round/rays", {0, 90}, {420, 420}).decoration = true;  // shines behind the prize
  p.ObjItem = &PanelKit::image("ObjItem", c, "ui/icons/icon_question", {0, 90}, {260, 260});
  PanelKit::text("Hint", c, "Watch videos to unlock", 44, 0x3D2A5C, {0, -85}, {700, 60});
  p.textMission = &PanelKit::text("textMission", c, "0/0", 72, 0x7B4CC2, {0, -155}, {300, 84});
  p.btnMission =
      &PanelKit::button("BtnPopUpWeaponWatch", c, PanelKit::kBlue, "WATCH", {0, -265}, {440, 130}, PanelKit::kVideo);
  // In the card's corner under the title ribbon, not on its tail.
  p.btnClose = &PanelKit::button("BtnPopUpWeaponClose", c, "ui/round/close", "", {370, 166}, {110, 110});
  p.trans = card.rectTransform();
  p.ObjXam = &dim.gameObject();
  return p;
}

// Build must have set the button refs by now, since a null one is skipped and never gets its
// listener.
void PopUpWeapon::awake() {
  Ins = this;
  if (Button* b = btnMission.get()) b->onClick.addListener([this] { pressMission(); });
  if (Button* b = btnClose.get()) b->onClick.addListener([this] { pressClose(); });
  Ulit::listPanelWins.add(this, [this] { CloseWepon(); });
}

// closing_ has to be cleared here: slideAway leaves it true, and open() would then stay false and
// presses on the watch button would do nothing. The kind flags are not touched, so the opener must
// set one as well.
void PopUpWeapon::ActiveData(int numberA, int numberAMaX, int idChild, int idParent) {
  numberAds = numberA;
  numberAdbMax = numberAMaX;
  id_child = idChild;
  id_Parent = idParent;
  closing_ = false;
  if (Text* t = textMission.get()) t->setText(std::to_string(numberAds) + "/" + std::to_string(numberAdbMax));
  // An item without an ad target cannot be unlocked by watching.
  if (Button* b = btnMission.get()) b->interactable = numberAdbMax > 0;
  if (API::Instance) API::Instance->HideMRecAds();
}

// Only keeps the four values; they reach Tutorial in watched() once an item is unlocked. Closing
// does not reset them, so they hold until the next call.
void PopUpWeapon::TutorialWeapon(bool isTwo, bool isThree, bool ISFour, bool isFire) {
  IsTuTwo = isTwo;
  IsTuThree = isThree;
  IsTuFour = ISFour;
  IsTuFire = isFire;
}

void PopUpWeapon::ShowItem(const Sprite* picture) {
  if (Image* i = ObjItem.get()) {
    i->sprite = picture;
    i->gameObject().setActive(picture != nullptr);
  }
}

void PopUpWeapon::pressMission() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  // Tested before the ad gate so that no video is asked for without an item or a target. watched()
  // tests open() again because the pop-up can be closed before the reward arrives.
  if (!open() || numberAdbMax <= 0) return;
  AdGate::OnReward(*this, [this] { watched(); });
}

void PopUpWeapon::watched() {
  if (!open()) return;
  numberAds = Mathf::addSaturated(numberAds, 1);
  if (Text* t = textMission.get()) t->setText(std::to_string(numberAds) + "/" + std::to_string(numberAdbMax));
  // Saved before the target test so that a partial count is kept: at 1 of 3 the next video stores
  // 2 and returns below, the one after stores 3 and goes on to unlock. The first flag set decides,
  // in the order weapon, background, character.
  if (TypeWeapon) SaveData::SetNumberAdsWeapon(id_child, id_Parent, numberAds);
  else if (TypeBG) SaveData::SetNumberAdsBG(id_child, id_Parent, numberAds);
  else if (TypeCharac) SaveData::SetNumberAdsCharac(id_child, id_Parent, numberAds);
  // A target of 0 means "no ad unlock": one video must not hand the item out.
  if (numberAdbMax <= 0 || numberAds < numberAdbMax) return;
  if (MainUi::Ins && MainUi::Ins->btn_Shop) MainUi::Ins->btn_Shop->gameObject().setActive(true);
  // Each kind fires two lists: the first without arguments, the second with the child id before
  // the parent id, the same order as in the SaveData calls.
  if (TypeWeapon) {
    Ulit::ListActiveAdsnum.fire();
    Ulit::ListUserWeapons.fire(id_child, id_Parent);
  } else if (TypeBG) {
    Ulit::ListActiveAdsbgnum.fire();
    Ulit::ListUserBGs.fire(id_child, id_Parent);
  } else if (TypeCharac) {
    Ulit::ListActiveAdsCharnum.fire();
    Ulit::ListUserCharacter.fire(id_child, id_Parent);
  }
  slideAway();
  // Reached only after an unlock, so a plain close leaves the tutorial's flags alone.
  if (Tutorial* t = Tutorial::Ins) {
    t->isTutorial_Two = IsTuTwo;
    t->isTutorial_Three = IsTuThree;
    t->isTutorial_Four = IsTuFour;
    t->isTutorial_Fire = IsTuFire;
    t->isImpactHold = false;
  }
}

void PopUpWeapon::pressClose() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  slideAway();
}

void PopUpWeapon::CloseWepon() { slideAway(); }

void PopUpWeapon::slideAway() {
  // Set before the slide starts, so open() turns false at once, while the kind flags last until
  // the callback clears them.
  closing_ = true;
  auto done = [this, life = lifeToken()] {
    if (life.expired()) return;
    if (GameObject* d = ObjXam.get()) d->setActive(false);
    TypeWeapon = TypeBG = TypeCharac = false;
  };
  PanelKit::slide(trans.get(), kHiddenY, 0.5f, done);
}

bool PopUpWeapon::open() const { return !closing_ && (TypeWeapon || TypeBG || TypeCharac); }

bool PopUpWeapon::snapshot(nlohmann::json& out) const {
  out["open"] = open();
  out["numberAds"] = numberAds;
  out["numberAdbMax"] = numberAdbMax;
  out["id_child"] = id_child;
  out["id_Parent"] = id_Parent;
  // Can still name a kind during the closing slide, when "open" is already false.
  out["kind"] = TypeWeapon ? "weapon" : TypeBG ? "background" : TypeCharac ? "character" : "";
  const Text* t = textMission.get();
  out["textMission"] = t ? t->text() : "";
  const RectTransform* card = trans.get();
  out["y"] = card ? card->anchoredPosition().y : kHiddenY;
  return true;
}

}  // namespace bk
