/*
 * Shows a growing coin offer on a card that waits off screen. An accepted press on one of its
 * three buttons ends in startPayout, which clears Check and starts the coin flight; the landing
 * callback slides the card away, and the end of that slide sets Check again and moves Coins to the
 * next offer. Check is the shared gate: it keeps a second press from paying while a payout is
 * under way.
 */
#include "game/ui/PopUpGold.hpp"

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
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

PopUpGold& PopUpGold::Build(RectTransform& canvasRoot, RectTransform* coinTarget, RectTransform* coinHolder) {
  RectTransform& root = RectTransform::create("PopUpGold", canvasRoot.transform());
  root.stretch();
  auto& p = root.gameObject().addComponent<PopUpGold>();
  Image& dim = PanelKit::dimmer("GoldDim", root.transform());
  dim.gameObject().setActive(false);
  Image& card = PanelKit::card("objBgGold", root.transform(), "FREE COINS", {0, kHiddenY}, {900, 700});
  Transform& c = card.transform();
  PanelKit::image("Rays", c, "ui/round/rays", {0, 60}, {560, 560}).decoration = true;  // shines behind the prize
  PanelKit::image("CoinPile", c, "ui/round/coin_pile", {0, 70}, {330, 260});
  // Between the prize and the buttons, clear of both.
  p.textCoins = &PanelKit::text("textCoins", c, std::to_string(p.Coins), 88, 0xE67E00, {0, -116}, {500, 104});
  // The button tops lie at -245 + 65 = -180, below the text box that ends at -116 - 52 = -168. The
  // two claim buttons leave 30 units between them.
  p.btnClaimGold = &PanelKit::button("BtnGoldClaim", c, PanelKit::kGreen, "CLAIM", {-205, -245}, {380, 130});
  p.btnClaimGold_X2 =
      &PanelKit::button("BtnGoldClaimX2", c, PanelKit::kBlue, "CLAIM x2", {205, -245}, {380, 130}, PanelKit::kVideo);
  // In the card's corner under the title ribbon, not on its tail.
  p.btnClose = &PanelKit::button("BtnGoldClose", c, "ui/round/close", "", {385, 176}, {110, 110});
  p.ParentCoin = &CoinFlight::Build(c, {0, 70, 0}, 10, coinTarget, coinHolder);
  p.objBgGold = card.rectTransform();
  p.bgXam = &dim.gameObject();
  return p;
}

// With a 32-bit int the limit is 536870911. From 100 the offer doubles up to 838860800 and then
// stays there; its doubled claim, 1677721600, still fits.
int PopUpGold::NextOffer(int coins) {
  // The doubled claim pays twice the offer, so the offer stays at or below a quarter of the range.
  return coins <= std::numeric_limits<int>::max() / 4 ? coins * 2 : coins;
}

// Reads each ref once, so Build must have filled them before this runs: a button that is null here
// gets no listener.
void PopUpGold::awake() {
  Ins = this;
  if (Button* b = btnClaimGold.get()) b->onClick.addListener([this] { pressClaim(); });
  if (Button* b = btnClaimGold_X2.get()) b->onClick.addListener([this] { pressClaimX2(); });
  if (Button* b = btnClose.get()) b->onClick.addListener([this] { pressClose(); });
  if (Text* t = textCoins.get()) t->setText(std::to_string(Coins));
  Ulit::listPanelWins.add(this, [this] { objGoldClose(); });
}

void PopUpGold::pressClaim() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (Check) startPayout(Coins, false);
}

void PopUpGold::pressClaimX2() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (!Check) return;
  // Check is tested again in the callback because another payout may have begun in the meantime,
  // and Coins is read only then. Multiplying as long long lets the result be capped at the int
  // maximum instead of overflowing.
  AdGate::OnReward(*this, [this] {
    if (Check) startPayout(static_cast<int>(std::min<long long>(2LL * Coins, std::numeric_limits<int>::max())), true);
  });
}

void PopUpGold::pressClose() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  if (!Check) return;
  // Pays kStartCoins whatever the offer is: at 800 it still gives 100, and the offer then moves on
  // to 1600.
  AdGate::AfterInterstitial(*this, [this] {
    if (Check) startPayout(kStartCoins, true);
  });
}

void PopUpGold::startPayout(int n, bool sound) {
  Check = false;
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
  if (sound && SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
  Payout(n);
}

// Does not look at Check, so the caller has to know that no payout is running.
void PopUpGold::ShowFullClaim() { startPayout(kStartCoins, false); }

void PopUpGold::Payout(int n) {
  auto landed = [this, life = lifeToken()] {
    if (!life.expired()) slideAway(true);
  };
  // The division comes first and drops to whole hundreds: 200 and 250 both give 20, less than 100
  // gives 0. Without a CoinFlight the landing step runs at once, so the card still leaves and
  // Check comes back.
  if (CoinFlight* f = ParentCoin.get()) f->Play(n / 100 * 10, landed);
  else landed();
}

void PopUpGold::objGoldClose() { slideAway(false); }

void PopUpGold::slideAway(bool paid) {
  // The callback may outlive the component, so the life token is tested before any member is
  // touched. With paid false the offer stays as it was.
  auto done = [this, life = lifeToken(), paid] {
    if (life.expired()) return;
    if (GameObject* d = bgXam.get()) d->setActive(false);
    Check = true;
    if (!paid) return;
    if (SoundManager::Ins) SoundManager::Ins->ActionCoinBay(0);
    Coins = NextOffer(Coins);
    if (Text* t = textCoins.get()) t->setText(std::to_string(Coins));
  };
  PanelKit::slide(objBgGold.get(), kHiddenY, 0.5f, done);
}

bool PopUpGold::snapshot(nlohmann::json& out) const {
  out["Coins"] = Coins;
  out["Check"] = Check;
  const RectTransform* card = objBgGold.get();
  out["y"] = card ? card->anchoredPosition().y : kHiddenY;
  // One unit of tolerance, so a card resting at about 1500 does not count as open.
  out["open"] = card && card->anchoredPosition().y < kHiddenY - 1;
  out["flying"] = ParentCoin && ParentCoin->flying();
  return true;
}

}  // namespace bk
