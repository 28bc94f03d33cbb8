/*
 * Shows the reward of one achievement claim and pays it. A caller describes the claim through
 * ClaimFor(), ActiveData(), ActionTypeClaim() and ActionSpiteWeapon(); the button handlers then
 * pay coins through Payout() or grant the weapon, and both routes pass storeClaim() before
 * Complete() slides the card away. claimKind_ holds the unpaid claim and is 0 when there is none,
 * isClick guards the coin buttons, and isWeapon guards the grant. Complete() drops the claim, so
 * storing has to come first.
 */
#include "game/ui/PopUpAchievment.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AchievmentParent.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/btnAchievment.hpp"

namespace bk {

namespace {}  // namespace

PopUpAchievment& PopUpAchievment::Build(RectTransform& canvasRoot, RectTransform* coinTarget,
                                        RectTransform* coinHolder) {
  RectTransform& root = RectTransform::create("PopUpAchievment", canvasRoot.transform());
  root.stretch();
  auto& p = root.gameObject().addComponent<PopUpAchievment>();
  Image& dim = PanelKit::dimmer("AchDim", root.transform());
  dim.gameObject().setActive(false);
  Image& card = PanelKit::card("PopUpAchievmentCard", root.transform(), "WELL DONE!", {0, kHiddenY}, {880, 680});
  Transform& c = card.transform();
  PanelKit::image("Rays", c, "ui/round/rays", {0, 70}, {520, 520}).decoration = true;  // shines behind the prize
  Image& sparkles = PanelKit::image("ObjCons", c, "ui/round/sparkles", {0, 70}, {560, 420});
  sparkles.decoration = true;  // twinkles around the prize, over the ribbon's ends
  p.ObjCons = &sparkles.gameObject();
  p.ObjCoin = &PanelKit::image("ObjCoin", c, "ui/round/coin_pile", {0, 70}, {330, 260}).gameObject();
  p.ObjWeapon = &PanelKit::image("ObjWeapon", c, "ui/icons/icon_question", {0, 70}, {300, 300});
  // Between the prize and the buttons, clear of both.
  p.textMoney = &PanelKit::text("textMoney", c, "", 88, 0xE67E00, {0, -116}, {500, 104});
  p.btnClaimCoin = &PanelKit::button("BtnAchClaimCoin", c, PanelKit::kGreen, "CLAIM", {-205, -240}, {380, 130});
  p.btnClaimCoin_X2 =
      &PanelKit::button("BtnAchClaimCoinX2", c, PanelKit::kBlue, "CLAIM x2", {205, -240}, {380, 130}, PanelKit::kVideo);
  p.btnClaimWeapon = &PanelKit::button("BtnAchClaimWeapon", c, PanelKit::kGreen, "TAKE IT", {0, -240}, {440, 130});
  // The flight starts at (0, 70), where the coin pile is drawn, so the coins seem to leave the
  // prize.
  p.ParentCoin = &CoinFlight::Build(c, {0, 70, 0}, 10, coinTarget, coinHolder);
  p.trans = card.rectTransform();
  p.ObjXam = &dim.gameObject();
  return p;
}

// Only buttons already assigned get a listener, so the references must be filled before this runs.
void PopUpAchievment::awake() {
  Ins = this;
  if (Button* b = btnClaimCoin.get()) b->onClick.addListener([this] { pressCoin(); });
  if (Button* b = btnClaimCoin_X2.get()) b->onClick.addListener([this] { pressCoinX2(); });
  if (Button* b = btnClaimWeapon.get()) b->onClick.addListener([this] { pressWeapon(); });
  // Firing this list closes the pop-up through Complete(), the same way as after a payout.
  Ulit::listPanelWins.add(this, [this] { Complete(); });
}

void PopUpAchievment::ActiveData(int idChild, int idParent) {
  id_child = idChild;
  id_Parent = idParent;
  if (API::Instance) API::Instance->HideMRecAds();
}

// OnCoin alone decides which controls show; OnWeapon is only kept for pressWeapon(), which grants
// nothing without it.
void PopUpAchievment::ActionTypeClaim(bool OnCoin, bool OnWeapon, int money) {
  isCoin = OnCoin;
  isWeapon = OnWeapon;
  idValue = money;
  if (Text* t = textMoney.get()) t->setText(std::to_string(money));
  SetActive(btnClaimCoin, OnCoin);
  SetActive(btnClaimCoin_X2, OnCoin);
  SetActive(ObjCons, OnCoin);
  SetActive(ObjCoin, OnCoin);
  SetActive(textMoney, OnCoin);
  SetActive(ObjWeapon, !OnCoin);
  SetActive(btnClaimWeapon, !OnCoin);
}

void PopUpAchievment::ActionSpiteWeapon(int id) {
  Image* img = ObjWeapon.get();
  // An id outside the list leaves the previous picture in place.
  if (!img || id < 0 || id >= static_cast<int>(Sprite.size())) return;
  img->setSprite(Sprite[id]);
}

void PopUpAchievment::pressCoin() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (!isClick) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
  // Cleared before the payout starts, so a second tap while the coins fly cannot pay again.
  isClick = false;
  Payout(idValue);
}

void PopUpAchievment::pressCoinX2() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (!isClick) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
  // isClick stays set until the reward callback runs, so the buttons still act if no reward comes.
  // The callback tests it again because the plain claim may have started a payout in the meantime.
  AdGate::OnReward(*this, [this] {
    if (!isClick) return;
    isClick = false;
    // Doubled as long long and then capped: 1,500,000,000 would give 3,000,000,000, which does not
    // fit an int, so 2,147,483,647 is paid out instead.
    Payout(static_cast<int>(std::min<long long>(2LL * idValue, std::numeric_limits<int>::max())));
  });
}

void PopUpAchievment::pressWeapon() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  AdGate::AfterInterstitial(*this, [this] {
    if (!isWeapon) return;  // already granted, or the pop-up was closed meanwhile
    SaveData::SetTypeWeapon(id_child, id_Parent, 1);
    storeClaim();
    // Every shop button reads its ownership again, so the granted weapon cannot be bought.
    Ulit::ListClaimDiemDanh.fire();
    Complete();
  });
}

void PopUpAchievment::Payout(int n) {
  // Stored before the coins fly, because a Complete() during the flight resets claimKind_ and the
  // paid claim would stay open.
  storeClaim();
  // The flight can outlast this object, so the token is tested before any member is used.
  auto landed = [this, life = lifeToken()] {
    if (!life.expired()) Complete();
  };
  // The division comes first, so Play gets a multiple of 10: a claim of 500 passes 5 * 10 = 50.
  if (CoinFlight* f = ParentCoin.get()) f->Play(n / 100 * 10, landed);
  else landed();
}

void PopUpAchievment::storeClaim() {
  // Zero means nothing is waiting. Resetting the kind after storing makes a second call do
  // nothing, so one claim is stored once.
  if (claimKind_ == 0) return;
  btnAchievment::StoreClaimed(claimKind_);
  claimKind_ = 0;
  if (TutorialStart* ts = TutorialStart::Ins) {
    ts->isChecks = false;
    ts->ActionTutorial_Three();
  }
  // Written even when no TutorialStart object exists.
  SaveData::SetTutorialStart3_(2);
  if (MainUi::Ins) MainUi::Ins->LoadUpdate();
}

void PopUpAchievment::Complete() {
  // A claim that was not paid stays open: its row offers it again.
  claimKind_ = 0;
  // The flags are reset only when the slide has ended, so after a coin payout the coin buttons
  // stay dead for the 0.5 s the card is leaving. The token covers the pop-up being destroyed
  // during that time.
  auto done = [this, life = lifeToken()] {
    if (life.expired()) return;
    SetActive(ObjXam, false);
    isCoin = isWeapon = false;
    isClick = true;
    // The list is refreshed after the claim was stored or dropped, so it is redrawn from the final
    // state.
    if (AchievmentParent::Ins) AchievmentParent::Ins->Refresh();
    if (MainUi::Ins) MainUi::Ins->LoadUpdate();
  };
  PanelKit::slide(trans.get(), kHiddenY, 0.5f, done);
}

bool PopUpAchievment::snapshot(nlohmann::json& out) const {
  out["idValue"] = idValue;
  out["isClick"] = isClick;
  out["isCoin"] = isCoin;
  out["isWeapon"] = isWeapon;
  out["claimKind"] = claimKind_;
  const RectTransform* card = trans.get();
  // Open means more than one unit below the hidden position, so y under 1499; the margin absorbs
  // small rounding differences at rest.
  out["open"] = card && card->anchoredPosition().y < kHiddenY - 1;
  out["flying"] = ParentCoin && ParentCoin->flying();
  return true;
}

}  // namespace bk
