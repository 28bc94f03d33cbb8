/*
 * Runs one weapon entry of the shop: it shows the price, lock or silhouette, sells or unlocks the
 * weapon and puts it into play. SaveData holds ownership by weapon and category, and CheckBuy
 * mirrors it for the entry. A press first tries to buy through Calculater(); an owned weapon then
 * passes through the interstitial to NoAdS(), which closes the shop, copies the eight type values
 * to MainGame and clears what the previous weapon left behind. Ulit's lists bring in ad progress,
 * claims and use requests, which go to every entry and are filtered by each.
 */
#include "game/ui/ClickWeapon.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/CoinCountDown.hpp"
#include "game/ui/LuckySpin.hpp"
#include "game/ui/PopUpWeapon.hpp"

namespace bk {

namespace {
// Accepts null and leaves inactive objects alone, so something already switched off is not
// despawned again.
void returnToPool(GameObject* g) {
  if (g && g->activeInHierarchy()) g->scene().runtime().pool().despawn(g);
}
}  // namespace

void ClickWeapon::GetComponentWeapon() { btn_weapon = gameObject().getComponent<Button>(); }

void ClickWeapon::awake() {
  // The button must be looked up before the listener below can be attached to it.
  GetComponentWeapon();
  if (Button* b = btn_weapon.get()) b->onClick.addListener([this] { pressed(); });
  Ulit::ListActiveAdsnum.add(this, [this] { ActionNumberAds(); });
  Ulit::ListClaimDiemDanh.add(this, [this] { ActionClaim(); });
  Ulit::ListUserWeapons.add(this, [this](int child, int parent) { ActionUseWeapon(child, parent); });
  setPrice();
}

// Sets the tag for one of three cases. A price of 500 on an unlocked entry shows "500" and the
// coin icon, a price of 0 not yet owned shows "Free", and the rest, locked or free and owned, hide
// the whole tag. A paid weapon that is owned still gets its number here; showOwned() is what hides
// it.
void ClickWeapon::setPrice() {
  if (SaveData::GetTypeWeapon(idTypeWeapon, categoryId()) != 0) CheckBuy = true;
  Text* price = textPrice.get();
  if (MoneyValue > 0 && !isLook) {
    if (price) price->setText(std::to_string(MoneyValue));
    SetActive(ObjIcon, true);
  } else if (MoneyValue <= 0 && !CheckBuy && !isLook) {
    if (price) price->setText("Free");
    SetActive(ObjIcon, false);
  } else {
    if (price) {
      price->setText("Lock");
      price->gameObject().setActive(false);
    }
    SetActive(ObjIcon, false);
    SetActive(PriceList, false);
  }
}

void ClickWeapon::onEnable() {
  TweenManager& tm = gameObject().scene().runtime().tweens();
  // Each time the entry is enabled it springs from half to full size.
  transform().setLocalScale({0.5f, 0.5f, 0.5f});
  tm.scale(transform(), 1.f, 0.8f).setEase(Ease::OutElastic);
  // A negative id stands for no weapon, so no ownership is looked up for it.
  if (idTypeWeapon < 0) return;
  if (SaveData::GetTypeWeapon(idTypeWeapon, categoryId()) != 0) showOwned();
  else if (isBlack) showSilhouette(true);
  else CheckBuy = false;
}

void ClickWeapon::showOwned() {
  CheckBuy = true;
  // Both flags are dropped so that later calls no longer take the entry for a silhouette or a
  // locked one.
  isBlack = isLook = false;
  SetActive(PriceList, false);
  if (Text* p = textPrice.get()) p->gameObject().setActive(false);
  if (Image* b = WP_Black.get()) b->gameObject().setActive(false);
  if (Text* n = textName.get()) n->setText(wpName);
}

// Shows exactly one of the two marks: the lock when isLook is set, the hidden mark otherwise. With
// writeName false the name on the entry is left untouched.
void ClickWeapon::showSilhouette(bool writeName) {
  CheckBuy = false;
  if (Image* b = WP_Black.get()) b->gameObject().setActive(true);
  SetActive(ObjLock, isLook);
  SetActive(ObjHide, !isLook);
  if (writeName)
    if (Text* n = textName.get()) n->setText(isLook ? "???" : "UNKNOWN");
}

// Finds the first nonzero type and returns its place counted from 1: with One and Two at 0 and
// Three at 3 the result is 3, for the place and not the value. All zeros give 0.
int ClickWeapon::family() const {
  const int v[8] = {int(Type_One),  int(Type_Two), int(Type_Three), int(Type_Four),
                    int(Type_Five), int(Type_Six), int(Type_Seven), int(Type_Eight)};
  for (int i = 0; i < 8; ++i)
    if (v[i] != 0) return i + 1;
  return 0;
}

const char* ClickWeapon::state() const {
  if (CheckBuy) return "owned";
  // A lock outranks the silhouette, so "hidden" is reported only for a dark entry without one.
  if (isBlack) return isLook ? "locked" : "hidden";
  return isLook ? "locked" : "sale";
}

void ClickWeapon::pressed() {
  if (API* api = API::Instance) {
    counds = Mathf::addSaturated(api->GetChildWp(categoryId(), idTypeWeapon), 1);
    api->Log_ButtonChildWP(NamesWP, categoryId(), idTypeWeapon, counds);
  }
  MainUi* ui = MainUi::Ins;
  // While IsBoomHatNhan is set nothing can be bought, but a weapon already owned can still be
  // chosen below.
  if (!(ui && ui->IsBoomHatNhan)) Calculater();
  if (!ObjChildWeapon || !CheckBuy) return;
  // The interstitial is skipped only for a free weapon while the tutorial counter is still 0. A
  // weapon priced 500, or a free one with the counter at 1, goes through ShowFull.
  if (MoneyValue != 0 || SaveData::GetTutorialStart2_() > 0) {
    if (API* api = API::Instance)
      api->ShowFull([this, life = std::weak_ptr<const bool>(lifeToken())] {
        if (!life.expired()) ShowFullWP();
      });
    else ShowFullWP();
    return;
  }
  // The very first free weapon is chosen at once.
  SaveData::SetTutorialStart2_(SaveData::GetTutorialStart2_() + 1);
  if (TutorialStart* ts = TutorialStart::Ins) ts->AnDi();
  NoAdS();
}

void ClickWeapon::Calculater() {
  if (CheckBuy || isLook) return;
  int balance = SaveData::GetCoindGold();
  if (balance >= MoneyValue) {
    // A negative price is charged as 0, so buying never hands out coins.
    CalculaterGold(std::max(MoneyValue, 0));
    SaveData::SetTypeWeapon(idTypeWeapon, categoryId(), 1);
    if (SoundManager::Ins) SoundManager::Ins->OpenIsLock_WP();
    // An owned weapon is taken out of the lucky spin, here as well as after an unlock by ads.
    if (LuckySpin::Ins) LuckySpin::Ins->Remove(this);
    showOwned();
    return;
  }
  // Coins are short: the pop-up slides in and is filled with this weapon's ad count, target, ids,
  // tutorial flags and picture.
  if (RectTransform* pop = PopUpWea.get()) UiTweens::anchorPos(*pop, {0, 0}, 1.f).setEase(Ease::InOutBack);
  SetActive(ObjXam, true);
  if (PopUpWeapon* p = PopUpWeapon::Ins) {
    p->ActiveData(SaveData::GetNumberAdsWeapon(idTypeWeapon, categoryId()), numberAdsMax, idTypeWeapon, categoryId());
    p->TutorialWeapon(IsTutorialTwo, IsTutorialThree, IsTutorialFour, IsTutorialFire);
    p->ShowItem(WP_White ? WP_White->sprite : nullptr);
    p->TypeWeapon = true;
  }
}

void ClickWeapon::CalculaterGold(int money) { CoinCountDown::Pay(*this, money); }

// With sound, the category's voice line is handed over as a callback to the closing slide, guarded
// by the life token; without it an empty function is passed.
void ClickWeapon::closeShop(bool withSound) {
  MainUi* ui = MainUi::Ins;
  if (!ui) return;
  ui->SlideShopClosed(true, withSound ? std::function<void()>([this, life = std::weak_ptr<const bool>(lifeToken())] {
                        if (!life.expired()) TypeSoundS();
                      })
                                      : std::function<void()>());
}

// All eight values are copied, zeros included, so no type of the weapon used before stays set
// beside the new one.
void ClickWeapon::writeValues() {
  MainGame* mg = MainGame::Ins;
  if (!mg) return;
  mg->TypeWeapon_One = Type_One;
  mg->TypeWeapon_Two = Type_Two;
  mg->TypeWeapon_Three = Type_Three;
  mg->TypeWeapon_Four = Type_Four;
  mg->TypeWeapon_Five = Type_Five;
  mg->TypeWeapon_Six = Type_Six;
  mg->TypeWeapon_Seven = Type_Seven;
  mg->TypeWeapon_Eight = Type_Eight;
}

void ClickWeapon::ShowFullWP() {
  if (MoneyValue == 0 && SaveData::GetTutorialStart2_() <= 0) {
    SaveData::SetTutorialStart2_(SaveData::GetTutorialStart2_() + 1);
    if (TutorialStart* ts = TutorialStart::Ins) ts->AnDi();
  }
  NoAdS();
}

// Puts the weapon into play. The clean-up steps compare this entry's own types with what is still
// out in the field, so things the new weapon shares with the old one are kept.
void ClickWeapon::NoAdS() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  closeShop(true);
  writeValues();
  ClearTNT();
  ClearWPTWO();
  CreateBGBongToi();
  Tutorial_Weapon();
  // The pointer goes back to the play field once the weapon is fully set up.
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
}

void ClickWeapon::ActionNumberAds() {
  // With a target of 2, a count of 1 returns and a count of 2 unlocks. A target of 0 is turned
  // away first, since any count would reach it.
  if (numberAdsMax == 0 || SaveData::GetNumberAdsWeapon(idTypeWeapon, categoryId()) < numberAdsMax) return;
  SaveData::SetTypeWeapon(idTypeWeapon, categoryId(), 1);
  if (LuckySpin::Ins) LuckySpin::Ins->Remove(this);
  showOwned();
}

// Claims are announced without saying which weapon was given, so the entry reads its own saved
// record again.
void ClickWeapon::ActionClaim() {
  if (SaveData::GetTypeWeapon(idTypeWeapon, categoryId()) != 0) showOwned();
  else if (isBlack) showSilhouette(false);
  else CheckBuy = false;
}

void ClickWeapon::ActionUseWeapon(int idChild, int idParent) {
  // Only an owned weapon is chosen: an entry whose ad target is 0 is never unlocked by ads.
  if (idChild != idTypeWeapon || idParent != categoryId() || SaveData::GetTypeWeapon(idTypeWeapon, categoryId()) == 0)
    return;
  // This way in comes from a use request, so the shop closes without the voice line.
  closeShop(false);
  writeValues();
  ClearTNT();
  CreateBGBongToi();
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
}

// Removes the explosive left by the last weapon unless the new one has Type_Three at 3. The
// remembered object goes back to the pool first, then the spawned objects made from the same
// template; others in that list stay.
void ClickWeapon::ClearTNT() {
  MainGame* mg = MainGame::Ins;
  if (Type_Three == SwichTypeWeapon_Three(3) || !mg || !mg->ObjClicKTNT) return;
  returnToPool(mg->ObjClicKTNT.get());
  mg->ObjClicKTNT.reset();
  // The template's name comes from CreateFix, with "ObjTNT" used when there is no instance.
  const std::string tnt = CreateFix::Ins ? CreateFix::Ins->ObjTNT : std::string("ObjTNT");
  for (auto& r : mg->SpwamType_Two) {
    GameObject* g = r.get();
    if (g && g->templateName() == tnt) returnToPool(g);
  }
}

void ClickWeapon::ClearWPTWO() {
  MainGame* mg = MainGame::Ins;
  GameObject* slot = mg ? mg->objWeaponTwo.get() : nullptr;
  if (!slot) return;
  int seven = int(Type_Seven);
  // The object in the slot stays if it is the one this weapon uses: Type_Seven 4 keeps a
  // Robot_Attack, but with a Robot_Loa in the slot it goes back to the pool.
  if ((seven == 4 && slot->compareTag(Ulit::Robot_Attack)) || (seven == 5 && slot->compareTag(Ulit::Robot_Loa)) ||
      (seven == 6 && slot->compareTag(Ulit::DiaBaySung)))
    return;
  returnToPool(slot);
  // The reference is cleared because the pool may hand the same object to another user.
  mg->objWeaponTwo.reset();
}

// The backdrop belongs to Type_Eight 4 and 5 and to Type_Seven 5. Switching between those keeps
// the one already there; other weapons send it back to the pool.
void ClickWeapon::CreateBGBongToi() {
  MainUi* ui = MainUi::Ins;
  if (!ui) return;
  int eight = int(Type_Eight), seven = int(Type_Seven);
  if (eight == 4 || eight == 5 || seven == 5) {
    if (!ui->BGNgoiSao)
      if (CreateEffect* fx = CreateEffect::Ins) ui->BGNgoiSao = fx->CreatebgNgoiSao();
    return;
  }
  returnToPool(ui->BGNgoiSao.get());
  ui->BGNgoiSao.reset();
}

// The flags are overwritten even when false, so a hint meant for the previous weapon does not
// carry over.
void ClickWeapon::Tutorial_Weapon() {
  Tutorial* t = Tutorial::Ins;
  if (!t) return;
  t->isTutorial_Two = IsTutorialTwo;
  t->isTutorial_Three = IsTutorialThree;
  t->isTutorial_Four = IsTutorialFour;
  t->isTutorial_Fire = IsTutorialFire;
  t->isImpactHold = false;
}

void ClickWeapon::TypeSoundS() {
  // The category's voice line: every weapon of the one grid belongs to category 0.
  if (SoundManager::Ins) SoundManager::Ins->ActionType_Weapons(categoryId());
}

void ClickWeapon::AddNODienDat() { Ulit::ListNoHit.fire(); }

}  // namespace bk
