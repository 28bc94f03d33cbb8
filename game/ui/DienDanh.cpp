/*
 * Runs one row of the daily check-in. refresh() picks what the row shows from the stored date,
 * count and day mark; a press goes through an interstitial to claim(), which writes all three and
 * then pays in coins, a character or a weapon. Rows are linked through the store: raising the
 * count is what puts the next one in turn.
 */
#include "game/ui/DienDanh.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AdGate.hpp"
#include "game/ui/CharacterPreview.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/Retention.hpp"

namespace bk {

std::string DienDanh::Today() { return Clock::dayMonthYear(Clock::now()); }

void DienDanh::awake() {
  if (OnCoin) {
    if (Text* t = text_Money.get()) t->setText(std::to_string(Money));
  } else {
    SetActive(text_Money, false);
  }
  if (Button* b = btn_Claim.get()) b->onClick.addListener([this] { pressClaim(); });
}

void DienDanh::onEnable() { refresh(); }

// Both tests are needed: claiming the row with id_Day 2 stores count 3, which puts row 3 next, but
// the date stored with it holds that row back until the date changes.
bool DienDanh::claimable() const { return Today() != SaveData::GetDDMMYY() && SaveData::GetCountDD() == id_Day; }

bool DienDanh::claimed() const { return SaveData::GetClickToday(id_Day) != 0; }

void DienDanh::refresh() {
  if (claimable()) {
    SetActive(btn_Claim, true);
    SetActive(btn_Received, false);
    return;
  }
  SetActive(btn_Claim, false);
  bool done = claimed();
  SetActive(btn_Received, done);
  if (done) SetActive(objWP, true);
}

void DienDanh::pressClaim() {
  if (SoundManager::Ins) SoundManager::Ins->ActionButtonClick(1);
  AdGate::AfterInterstitial(*this, [this] { claim(); });
}

void DienDanh::claim() {
  // A second press before the first interstitial came back must not pay the day twice.
  if (!claimable()) return;
  Retention::m_MyFirstAction.fire();
  SaveData::SetDDMMYY(Today());
  SaveData::SetCountDD(id_Day + 1);
  SaveData::SetClickToday(id_Day, 1);
  SetActive(btn_Received, true);
  SetActive(btn_Claim, false);
  if (OnCoin) {
    if (SoundManager::Ins) SoundManager::Ins->ActionCoinXuatHien(1);
    if (CoinFlight* coins = ParentCoin.get()) {
      // Moved before Play(), which works out the path to the HUD icon from where the holder stands
      // at that moment.
      coins->transform().setPosition(transform().position());
      // Integer division: 500 over 10 coins is 50 each. Money must be a multiple of the coin count
      // for the row to pay it exactly.
      coins->Play(Money / std::max(coins->coins(), 1), nullptr);
    } else {
      SaveData::SetCoindGold(SaveData::GetCoindGold() + Money);
      if (MainUi::Ins) MainUi::Ins->TextGoldTime();
    }
  } else if (onChar) {
    // Ownership is stored before the event fires, so a listener that reads the store finds it.
    SaveData::SetTypeChar(IdChildWeapon, IdParentWeapon, 1);
    Ulit::ListClaimDiemDanh.fire();
  } else if (OnWeapon) {
    SaveData::SetTypeWeapon(IdChildWeapon, IdParentWeapon, 1);
    Ulit::ListClaimDiemDanh.fire();
    SetActive(objWP, true);
  }
}

bool DienDanh::snapshot(nlohmann::json& out) const {
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject().activeSelf(); };
  out["id_Day"] = id_Day;
  out["kind"] = OnCoin ? "coins" : onChar ? "character" : OnWeapon ? "weapon" : "none";
  out["Money"] = Money;
  out["claimable"] = claimable();
  out["claimed"] = claimed();
  out["claimShown"] = shown(btn_Claim);
  out["receivedShown"] = shown(btn_Received);
  if (const CharacterPreview* p = skeletonAnimationMy.get()) out["preview"] = p->animation();
  return true;
}

}  // namespace bk
