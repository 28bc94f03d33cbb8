/*
 * Runs one background's button in the shop, from price tag to applied background. A press buys the
 * entry with coins if the balance allows, or else opens the pop-up for unlocking it with ads; an
 * owned entry is applied through MapRung after an interstitial. The ad route comes back through
 * the two Ulit lists joined in awake: one unlocks the entry once its ad count is reached, the
 * other applies it. CheckBuy mirrors the stored ownership flag and is read again on each enable.
 */
#include "game/ui/BackGroundBtn.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/CoinCountDown.hpp"
#include "game/ui/PopUpWeapon.hpp"

namespace bk {

namespace {
constexpr float kCountDownStep = 0.2f;  // seconds between the counter's steps
}  // namespace

// The parent's place among its siblings is the idParent of every save key used here, so id 2 on
// page 1 is stored as "TypeBG12". Reordering the pages would therefore make buttons read each
// other's saved ownership and ad counts.
int BackGroundBtn::page() const {
  Transform* p = transform().parent();
  return p ? p->siblingIndex() : 0;
}

void BackGroundBtn::awake() {
  Ulit::ListActiveAdsbgnum.add(this, [this] { ActionNumberAds(); });
  Ulit::ListUserBGs.add(this, [this](int child, int parent) { ActionUseWeapon(child, parent); });
  if (Text* t = textPrice.get()) {
    if (MoneyValue > 0) t->setText(std::to_string(MoneyValue));
    else t->setText("Free");
  }
  if (!btn_BG) btn_BG = gameObject().getComponent<Button>();
  if (Button* b = btn_BG.get()) b->onClick.addListener([this] { pressed(); });
}

void BackGroundBtn::onEnable() {
  if (SaveData::GetTypeBG(IdTypeBG, page()) != 0) owned();
  else CheckBuy = false;
}

// Checked on every update, so the mark leaves this button by itself when another background
// becomes the selected one.
void BackGroundBtn::update() { SetActive(ObjChosen, CheckBuy && SaveData::GetBGFont() == IdTypeBG); }

void BackGroundBtn::owned() {
  CheckBuy = true;
  SetActive(PriceList, false);
  if (Text* t = textPrice.get()) t->gameObject().setActive(false);
}

void BackGroundBtn::pressed() {
  if (API* api = API::Instance) api->Log_ButtonKhac(Names, Mathf::addSaturated(api->GetButtonKhac(Names), 1));
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  Calculater();
  // Calculater may have just bought the entry, so a single press can both buy and apply it. If it
  // is still not owned, the pop-up is open and no ad is shown.
  if (!CheckBuy) return;
  // The ad may close after this button is gone, so the token is tested before anything is reached
  // through this.
  auto show = [this, life = lifeToken()] {
    if (!life.expired()) apply();
  };
  if (API* api = API::Instance) api->ShowFull(show);
  else show();
}

void BackGroundBtn::apply() {
  if (MapRung::Ins) MapRung::Ins->ActionBG(IdTypeBG);
}

void BackGroundBtn::Calculater() {
  if (CheckBuy) return;
  // An exact balance is enough: 100 coins buy a price of 100, while a price of 150 falls through
  // to the pop-up. A price of 0 passes at any balance, so a "Free" entry becomes owned on its
  // first press.
  if (SaveData::GetCoindGold() >= MoneyValue) {
    if (SoundManager::Ins) SoundManager::Ins->OpenIsLock_WP();
    CoinCountDown::Pay(*this, MoneyValue, kCountDownStep);
    SaveData::SetTypeBG(IdTypeBG, page(), 1);
    owned();
    return;
  }
  if (RectTransform* pop = PopUpWea.get()) UiTweens::anchorPos(*pop, {0, 0}, 1.f).setEase(Ease::InOutBack);
  SetActive(ObjXam, true);
  if (PopUpWeapon* p = PopUpWeapon::Ins) {
    p->ActiveData(SaveData::GetNumberAdsBG(IdTypeBG, page()), numberAdsMax, IdTypeBG, page());
    p->TypeBG = true;
  }
}

void BackGroundBtn::ActionNumberAds() {
  // A target of 0 means ads cannot unlock this entry. With a target of 3, counts 0 to 2 return
  // here and 3 stores the ownership.
  if (numberAdsMax == 0 || SaveData::GetNumberAdsBG(IdTypeBG, page()) < numberAdsMax) return;
  SaveData::SetTypeBG(IdTypeBG, page(), 1);
  owned();
}

void BackGroundBtn::ActionUseWeapon(int idChild, int idParent) {
  // The event reaches every registered background button, and both ids must match because the same
  // child id can occur on another page.
  if (idChild != IdTypeBG || idParent != page()) return;
  // An entry the ads could not unlock (target 0, or not reached) is never applied unowned.
  if (SaveData::GetTypeBG(IdTypeBG, page()) == 0) return;
  if (SoundManager::Ins) SoundManager::Ins->OpenIsLock_WP();
  if (MainUi* ui = MainUi::Ins) ui->SlideShopClosed(true);
  apply();
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
}

const char* BackGroundBtn::state() const {
  if (CheckBuy) return SaveData::GetBGFont() == IdTypeBG ? "chosen" : "owned";
  return "sale";
}

bool BackGroundBtn::snapshot(nlohmann::json& out) const {
  out["button"] = gameObject().name();
  out["background"] = IdTypeBG;
  out["page"] = page();
  out["price"] = MoneyValue;
  out["owned"] = CheckBuy;
  out["ads"] = SaveData::GetNumberAdsBG(IdTypeBG, page());
  out["adsMax"] = numberAdsMax;
  out["state"] = state();
  return true;
}

}  // namespace bk
