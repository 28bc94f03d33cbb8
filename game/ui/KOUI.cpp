/*
 * Runs the knock-out reward from the card's pop-in to the character's return. A press passes
 * through choose, which lets one choice through per opening, and then reaches Claim or Close, in
 * some cases after an interstitial. Claim pays through Payout, whose coin flight ends in landed;
 * that hides the panel and switches the health bar between gift box and knock-out. Close skips the
 * payout and goes straight to bringBack. SaveData and SiliderHP hold the same panel choice, and
 * both are kept in step here.
 */
#include "game/ui/KOUI.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/services/NoInters.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/CharacterReturn.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/PanelGlow.hpp"
#include "game/ui/PanelKit.hpp"
#include "game/ui/TryUser.hpp"

namespace bk {

namespace {}  // namespace

KOUI& KOUI::Build(RectTransform& canvasRoot, RectTransform* coinTarget, RectTransform* coinHolder) {
  RectTransform& root = RectTransform::create("ObjKO", canvasRoot.transform(), false);
  root.stretch();
  auto& ko = root.gameObject().addComponent<KOUI>();
  PanelKit::dimmer("Dim", root.transform());
  Image& card = PanelKit::card("Card", root.transform(), "KNOCK OUT!", {0, 60}, {980, 720});
  Transform& c = card.transform();
  Image& rays = PanelKit::image("ObjEff", c, "ui/round/rays", {0, 60}, {600, 600});
  rays.gameObject().setActive(false);
  // The reward under the pile, clear of it and of the claim button.
  PanelKit::image("CoinPile", c, "ui/round/coin_pile", {0, 72}, {360, 280});
  ko.TextCoin = &PanelKit::text("TextCoin", c, "", 90, 0xE67E00, {0, -128}, {600, 108});
  ko.btn_ClaimFree = &PanelKit::button("BtnKOClaimFree", c, PanelKit::kGreen, "CLAIM", {0, -255}, {460, 140});
  // Lies exactly on top of the free button, so onEnable must show one of the two and hide the
  // other.
  ko.btn_Claim = &PanelKit::button("BtnKOClaim", c, PanelKit::kGreen, "CLAIM", {0, -255}, {460, 140});
  ko.btn_Close = &PanelKit::button("BtnKOClose", root.transform(), PanelKit::kRed, "No, thanks", {0, -352}, {340, 96});
  ko.ParentCoin = &CoinFlight::Build(c, {0, 60, 0}, 10, coinTarget, coinHolder);
  ko.bg = card.rectTransform();
  ko.ObjEff = &rays.gameObject();
  ko.ObjPopupKO = &root.gameObject();
  return ko;
}

void KOUI::awake() {
  Ins = this;
  // The label is written here and not at each opening, so ValueCoin must have its final value
  // before the panel wakes.
  if (Text* t = TextCoin.get()) t->setText("+" + std::to_string(ValueCoin));
  auto on = [this](Ref<Button>& b, void (KOUI::*fn)()) {
    if (Button* p = b.get()) p->onClick.addListener([this, fn] { (this->*fn)(); });
  };
  on(btn_Claim, &KOUI::pressClaim);
  on(btn_ClaimFree, &KOUI::pressClaimFree);
  on(btn_Close, &KOUI::pressClose);
}

void KOUI::onEnable() {
  if (RectTransform* card = bg.get()) {
    TweenManager& tm = gameObject().scene().runtime().tweens();
    // Stops a pop-in left from an earlier opening before the card is set to zero, so that a single
    // tween drives its scale.
    tm.kill(&card->transform());
    card->transform().setLocalScale({0, 0, 1});
    tm.scale(card->transform(), {1, 1, 1}, 1.f)
        .setDelay(0.2f)
        .setEase(Ease::OutElastic)
        .onComplete([life = lifeToken(), this] {
          if (!life.expired() && ObjEff) PanelGlow::Spin(*ObjEff);
        });
  }
  if (SoundManager::Ins) SoundManager::Ins->ActionKOWin(1);
  // Arms the buttons again; without this the panel would refuse every press after its first
  // choice.
  OnClick = true;
  if (MainUi::Ins) MainUi::Ins->IsClick = true;
  const bool firstRounds = SaveData::GetRate() < 2;
  SetActive(btn_ClaimFree.get(), firstRounds);
  SetActive(btn_Claim.get(), !firstRounds);
}

void KOUI::onDisable() {
  if (GameObject* e = ObjEff.get()) PanelGlow::Stop(*e);
  if (RectTransform* card = bg.get()) card->transform().setLocalScale({0, 0, 1});
}

// Returns true for the first press of an opening and false afterwards. The sound and the two
// notices come before the test, so they happen for refused presses too.
bool KOUI::choose() {
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = false;
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (NoInters::Ins) NoInters::Ins->Stassss();
  if (!OnClick) return false;
  // The choice is made at the press: a second press while an interstitial shows does nothing.
  OnClick = false;
  return true;
}

void KOUI::pressClaim() {
  if (choose()) AdGate::AfterInterstitial(*this, [this] { Claim(); });
}

void KOUI::pressClaimFree() {
  if (choose()) Claim();
}

void KOUI::pressClose() {
  if (choose()) AdGate::AfterInterstitial(*this, [this] { Close(); });
}

void KOUI::Claim() {
  ++claims_;
  // On the knock-out that equals kTrialKnockOut the coins are paid but bringBack is not called
  // from here; landed slides the trial panel in instead.
  if (SaveData::GetUserKill() == kTrialKnockOut) {
    // The trial offer brings the character back, with the trial's character or without.
    Payout(ValueCoin, true);
    SaveData::SetTryUser(TryUser::kPending);
    if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
    return;
  }
  TryUser::ChangeChar();
  Payout(ValueCoin, false);
  // The callback runs on the character's return and opens the rating panel only while the stored
  // rate is exactly 1.
  bringBack(1.5f, [] {
    MainUi* ui = MainUi::Ins;
    if (ui && ui->ObjRate && SaveData::GetRate() == 1) ui->ObjRate->setActive(true);
  });
  if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
}

void KOUI::Close() {
  ++closes_;
  // No coins are in the air, so the return starts without delay. Close leaves the stored panel
  // choice alone, as Payout is not involved.
  bringBack(0.f, {});
  // Off the screen like a claim, so that the next knock-out enables the panel afresh.
  if (GameObject* p = ObjPopupKO.get()) p->setActive(false);
}

// Fires the two global lists first, then revives the player and starts the return. Without a
// CharacterReturn instance, done is dropped and never called.
void KOUI::bringBack(float moveDelay, std::function<void()> done) {
  Ulit::listEffectDestroys.fire();
  Ulit::listActionOnEnables.fire();
  if (MousePos::Ins) MousePos::Ins->LiveAgain();
  if (CharacterReturn::Ins) CharacterReturn::Ins->Run(moveDelay, 1.f, std::move(done));
}

void KOUI::Payout(int n, bool trial) {
  SiliderHP* bar = SiliderHP::Ins;
  // Holds the choice in force now, and its opposite is saved. With OnGitBox false, 1 is stored
  // here; landed then turns the bar to true and stores 1 again, so both writes agree. Without a
  // bar the saved value decides, and this write is the only one.
  const bool giftNext = bar ? bar->OnGitBox : SaveData::GetTypeGitBox_A_KO() != 0;
  // The next panel choice is stored with the coins, so a run that ends mid-flight keeps both.
  SaveData::SetTypeGitBox_A_KO(giftNext ? 0 : 1);
  CoinFlight* flight = ParentCoin.get();
  auto after = [this, life = lifeToken(), trial] {
    if (!life.expired()) landed(trial);
  };
  // Whole-number division: the default 250 becomes 25, and an amount that is no multiple of 10
  // loses its remainder.
  if (flight) flight->Play(n / 10, after);
  else {
    // Without a flight nothing else would credit the coins, so they are added here and landed runs
    // before Payout returns.
    SaveData::AddCoindGold(n);
    after();
  }
}

// The common end of both kinds of payout. The panel goes first, then the bar is flipped and saved,
// and typeGitBoxs is called last so that it sees the new choice.
void KOUI::landed(bool trial) {
  if (GameObject* p = ObjPopupKO.get()) p->setActive(false);
  if (SiliderHP* bar = SiliderHP::Ins) {
    bar->OnGitBox = !bar->OnGitBox;
    SaveData::SetTypeGitBox_A_KO(bar->OnGitBox ? 1 : 0);
  }
  if (SiliderHP::typeGitBoxs) SiliderHP::typeGitBoxs();
  if (trial)
    if (TryUser* t = Panel_TryUser.get()) t->SlideIn();
}

bool KOUI::snapshot(nlohmann::json& out) const {
  // Reads the button's own switch, not the panel's, so a claim button may count as shown after the
  // panel has left the screen.
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject().activeSelf(); };
  out["OnClick"] = OnClick;
  out["ValueCoin"] = ValueCoin;
  out["btn_Claim"] = shown(btn_Claim);
  out["btn_ClaimFree"] = shown(btn_ClaimFree);
  out["claims"] = claims_;
  out["closes"] = closes_;
  out["flying"] = ParentCoin && ParentCoin->flying();
  return true;
}

}  // namespace bk
