/*
 * Runs the game scene and checks the achievement panel from stored progress to paid reward. Tests
 * write progress through SaveData, open the panel by pressing named buttons, and read back the
 * rows, the badge on the main interface, the pop-up and the coin total. Stored progress also
 * carries the claim: reaching the target makes a row claimable, and a value past it means claimed.
 * Widgets don't follow a direct write to the store by themselves here, so the tests call Show() or
 * LoadUpdate() after one, or open the panel afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/AchievmentParent.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/PopUpAchievment.hpp"
#include "game/ui/WeaponShop.hpp"
#include "game/ui/btnAchievment.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

// Scene harness plus short readers for a row's state. launch() has to come first and openPanel()
// before any use of rows, because the helpers go through the Ins pointers of scene objects without
// checking them.
class AchievmentTest : public test::GameSceneRun {
 protected:
  // A player who took a first weapon: the first-run layout shows the side buttons from then on.
  void launch(bool adsGranted = false) {
    // Written before the scene starts, so that its layout is built from this value.
    SaveData::SetTutorialStart2_(1);
    GameSceneRun::launch(adsGranted);
  }
  void openPanel() {
    // A failed ASSERT leaves this helper, not the test that called it, so the test would carry on
    // with the panel closed.
    ASSERT_TRUE(press("BtnAchievment"));
    ASSERT_TRUE(AchievmentParent::Ins && AchievmentParent::Ins->gameObject().activeSelf());
  }
  // Looks up by kind, which counts from 1, while idBtn and the positions in rows count from 0.
  btnAchievment& row(int kind) {
    for (auto& r : AchievmentParent::Ins->rows)
      if (r->kind() == kind) return *r;
    // A reference can't stand for "not found"; the exception fails the test instead.
    throw std::runtime_error("no row");
  }
  std::string progress(int kind) {
    btnAchievment& r = row(kind);
    // "(none)" marks a disabled number text, so a hidden counter can't be mistaken for an empty
    // one.
    return r.numberText->enabled() ? r.numberText->text() : "(none)";
  }
  bool claimable(int kind) { return row(kind).btn_Claim->gameObject().activeSelf(); }
  bool claimed(int kind) { return row(kind).btn_NoClaim->activeSelf(); }
  bool badge() { return MainUi::Ins->ObjTich->activeSelf(); }
  PopUpAchievment& pop() { return *PopUpAchievment::Ins; }
  int coins() const { return SaveData::GetCoindGold(); }
};

TEST_F(AchievmentTest, EveryRowShowsItsProgressAndItsStateFromTheStore) {
  launch();
  openPanel();
  ASSERT_EQ(AchievmentParent::Ins->rows.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(AchievmentParent::Ins->rows[i]->idBtn, i);
  // Listed by kind from 1 to 8, hence the k - 1 when indexing.
  const char* fresh[] = {"0/1", "(none)", "0/50", "0/100", "0/100", "0/100", "0/10", "0/500"};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(progress(k), fresh[k - 1]) << k;
    EXPECT_FALSE(claimable(k) || claimed(k)) << k;
  }
  EXPECT_FALSE(badge());

  struct Case {
    int kind;
    // Each kind has its own setter in the store, so a row carries the one to call.
    void (*set)(int);
    int value;
    const char* text;
    bool claim, done;
  };
  // Kind 3 has a target of 50: 12 is in progress, 50 is claimable, 60 is claimed. The text stops
  // at the target, so 60 still reads "50/50".
  const Case cases[] = {
      {3, SaveData::SetTypeAchievment_Three, 12, "12/50", false, false},
      {3, SaveData::SetTypeAchievment_Three, 50, "50/50", true, false},
      {3, SaveData::SetTypeAchievment_Three, 60, "50/50", false, true},
      {7, SaveData::SetTypeAchievment_Seven, 10, "10/10", true, false},
      {8, SaveData::SetTypeAchievment_Eghit, 510, "500/500", false, true},
      {1, SaveData::SetTypeAchievment_One, 2, "1/1", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    c.set(c.value);
    // Brings the row up to date with the value just stored.
    row(c.kind).Show();
    EXPECT_EQ(progress(c.kind), c.text);
    EXPECT_EQ(claimable(c.kind), c.claim);
    EXPECT_EQ(claimed(c.kind), c.done);
  }

  // The second one has no text: claimable once all four guns were placed, then claimed.
  for (int i = 0; i < 3; ++i) SaveData::SetTypeAchievment_Two(i, 1);
  row(2).Show();
  EXPECT_FALSE(claimable(2));
  // Three of four guns are not enough; the fourth turns the row claimable.
  SaveData::SetTypeAchievment_Two(3, 1);
  row(2).Show();
  EXPECT_TRUE(claimable(2));
  EXPECT_EQ(progress(2), "(none)");
  // A 2 in the first slot alone marks the whole row as claimed, though the other three still hold
  // 1.
  SaveData::SetTypeAchievment_Two(0, 2);
  row(2).Show();
  EXPECT_TRUE(claimed(2));
  EXPECT_FALSE(claimable(2));
}

TEST_F(AchievmentTest, ACoinClaimStoresTheClaimWhenThePayoutStartsAndPaysATenthPerCoin) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled for a video" : "claimed");
    // Made before launch() and inside the loop, so each pass has its own, and shutdown() at the
    // end of the pass runs before it goes away.
    test::ScopedStore fresh;
    launch(doubled);
    SaveData::SetTypeAchievment_One(1);  // the first knock-out
    MainUi::Ins->LoadUpdate();
    EXPECT_TRUE(badge());
    openPanel();
    ASSERT_TRUE(claimable(1));
    const int reward = row(1).Money;
    // Keeps the tenth per coin a whole number; 500, for example, would split into ten coins of 50.
    ASSERT_EQ(reward % 100, 0);
    ASSERT_TRUE(press("BtnAchievmentClaim_1"));
    run(1.1f);
    EXPECT_TRUE(pop().isCoin);
    EXPECT_EQ(pop().textMoney->text(), std::to_string(reward));
    EXPECT_EQ(SaveData::GetTypeAchievment_One(), 1) << "nothing stored before the payout";
    // Read just before the payout, as the base for both the stored total and the number shown.
    const int before = coins();
    ASSERT_TRUE(press(doubled ? "BtnAchClaimCoinX2" : "BtnAchClaimCoin"));
    const int paid = doubled ? 2 * reward : reward;
    EXPECT_EQ(SaveData::GetTypeAchievment_One(), 2);
    // The full sum is in the store as soon as the payout starts; the flying coins just bring the
    // displayed number up to it.
    EXPECT_EQ(coins(), before + paid);
    EXPECT_EQ(SaveData::GetTutorialStart3_(), 2);
    EXPECT_FALSE(badge());
    // The press itself still succeeds, so the unchanged total is what shows that it was ignored.
    ASSERT_TRUE(press("BtnAchClaimCoin"));
    EXPECT_EQ(coins(), before + paid) << "ignored during the payout";
    run(1.55f);
    const int shown = std::stoi(MainUi::Ins->textGold->text());
    // Partway through the flight the label must stand a whole number of tenths above the old
    // total.
    EXPECT_EQ((shown - before) % (paid / 10), 0) << "each coin brings a tenth";
    // 3.15 seconds after the claim all ten coins have landed, the pop-up is closed and isClick is
    // true again.
    run(1.6f);
    EXPECT_EQ(pop().ParentCoin->arrived(), 10);
    EXPECT_FALSE(pop().ObjXam->activeSelf());
    EXPECT_TRUE(pop().isClick);
    EXPECT_EQ(progress(1), "1/1");
    EXPECT_TRUE(claimed(1));
    // The next pass launches the scene anew, so this one has to be ended first.
    shutdown();
  }
}

TEST_F(AchievmentTest, AKnockOutBeforeThePayoutLeavesTheRewardWaiting) {
  launch(false);
  // 10 is exactly the target of kind 7, so the row is claimable but not yet claimed.
  SaveData::SetTypeAchievment_Seven(10);
  openPanel();
  ASSERT_TRUE(press("BtnAchievmentClaim_7"));
  EXPECT_TRUE(claimed(7));                  // marked while the pop-up is up
  ASSERT_TRUE(press("BtnAchClaimCoinX2"));  // no video
  Ulit::listPanelWins.fire();
  run(0.6f);
  // The store still says 10 and not more, so the claimed look of the row was temporary and the
  // reward can be taken again.
  EXPECT_EQ(SaveData::GetTypeAchievment_Seven(), 10);
  EXPECT_TRUE(claimable(7)) << "offered again";
  EXPECT_FALSE(claimed(7));
  EXPECT_TRUE(badge());
}

TEST_F(AchievmentTest, AWeaponRewardIsGrantedAfterTheInterstitialAndTheShopStopsSellingIt) {
  launch();
  // All four slots must hold 1 before this row can be claimed.
  for (int i = 0; i < 4; ++i) SaveData::SetTypeAchievment_Two(i, 1);
  openPanel();
  const btnAchievment& r = row(2);
  ASSERT_TRUE(r.OnWeapon);
  // Taken from the row rather than written as a fixed number, so the test follows whichever weapon
  // the scene assigns.
  const int weapon = r.IdChildWeapon;
  ClickWeapon* button = nullptr;
  for (auto& b : find("Canvas")->getComponent<WeaponShop>()->buttons())
    if (b->idTypeWeapon == weapon) button = b.get();
  // Stops here if the shop has no button for this weapon, as the pointer is used from here on.
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->CheckBuy);
  ASSERT_TRUE(press("BtnAchievmentClaim_2"));
  EXPECT_TRUE(pop().isWeapon);
  EXPECT_TRUE(pop().btnClaimWeapon->gameObject().activeSelf());
  EXPECT_FALSE(pop().btnClaimCoin->gameObject().activeSelf());
  // A weapon reward must leave the coin total as it is.
  const int before = coins();
  ASSERT_TRUE(press("BtnAchClaimWeapon"));
  EXPECT_NE(SaveData::GetTypeWeapon(weapon, 0), 0);
  // The same mark in the first slot that the row reads as claimed.
  EXPECT_EQ(SaveData::GetTypeAchievment_Two(0), 2);
  EXPECT_TRUE(button->CheckBuy) << "the shop must not sell an owned weapon";
  EXPECT_EQ(coins(), before);
  run(0.6f);
  EXPECT_TRUE(claimed(2));
}

}  // namespace
}  // namespace bk
