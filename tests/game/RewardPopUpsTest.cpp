/*
 * Plays the in-scene reward pop-ups through named button presses and simulated time: the free-coin
 * tab with its count-down, the coin pop-up with its doubling offer, and the pop-up that unlocks an
 * item after enough videos. After launching a scene, a test presses buttons, runs the clock past
 * the slides and coin flights, and compares the saved balance or count with what the UI shows. The
 * flag given to launch decides whether a rewarded video pays. Tests that launch repeatedly use a
 * new ScopedStore and call shutdown in each pass, so saved data does not carry over.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/ClaimCoin.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/PopUpGold.hpp"
#include "game/ui/PopUpWeapon.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

class RewardPopUpsTest : public test::GameSceneRun {
 protected:
  // A player past the first round: the first-run layout holds the free-coin tab back until then.
  void launch(bool adsGranted = false) {
    // Saved before the base launch, so the scene finds it when it starts.
    SaveData::SetRate(1);
    GameSceneRun::launch(adsGranted);
  }
  ClaimCoin& tab() { return *find("BtnClaimCoin")->getComponent<ClaimCoin>(); }
  PopUpGold& gold() { return *PopUpGold::Ins; }
  float goldY() { return gold().objBgGold->anchoredPosition().y; }
  int coins() const { return SaveData::GetCoindGold(); }
  // Opens the coin pop-up from a ready tab.
  void openGold() {
    // Both the tab's running value and the saved one go to zero, so the two agree that the tab is
    // ready.
    tab().TimeCountDown = 0;
    SaveData::SetTimeCountDown(0);
    // A failed ASSERT leaves only this helper; the calling test carries on, so later failures may
    // stem from here.
    ASSERT_TRUE(press("BtnClaimCoin"));
    run(1.1f);
    ASSERT_FLOAT_EQ(goldY(), 0);
  }
};

TEST_F(RewardPopUpsTest, FreeCoinTabCountsDownFromTenOnANewInstallThenOpensThePopUpAndRestartsAtFiveMinutes) {
  launch();
  ClaimCoin& t = tab();
  run(1.f);  // 1.5 s in: the count-down has begun
  // Fractions are dropped, so 00:09 stands for anything from 9 up to just under 10 seconds left.
  EXPECT_EQ(t.textTimeCountDown->text(), "00:09");
  EXPECT_FALSE(t.ready());
  ASSERT_TRUE(press("BtnClaimCoin"));
  EXPECT_FALSE(MainUi::Ins->IsClick) << "counting: a press opens nothing";
  EXPECT_FLOAT_EQ(goldY(), PopUpGold::kHiddenY);
  run(9.8f);
  EXPECT_TRUE(t.ready());
  EXPECT_FLOAT_EQ(SaveData::GetTimeCoutDown(), 0);
  run(1.f);
  EXPECT_TRUE(t.objAni->activeSelf());

  MainUi::Ins->IsBoomHatNhan = true;
  ASSERT_TRUE(press("BtnClaimCoin"));
  EXPECT_FALSE(MainUi::Ins->IsClick) << "not while a scene-wide sequence runs";
  MainUi::Ins->IsBoomHatNhan = false;

  ASSERT_TRUE(press("BtnClaimCoin"));
  EXPECT_TRUE(MainUi::Ins->IsClick);
  EXPECT_TRUE(gold().bgXam->activeSelf());
  // The saved wait is already reset when the press returns, before the pop-up has finished sliding
  // in.
  EXPECT_FLOAT_EQ(SaveData::GetTimeCoutDown(), ClaimCoin::kRestartSeconds);
  EXPECT_FALSE(t.objAni->activeSelf());
  run(1.1f);
  EXPECT_FLOAT_EQ(goldY(), 0);
  run(1.f);
  EXPECT_EQ(t.textTimeCountDown->text(), "04:59");
}

TEST_F(RewardPopUpsTest, CountDownTextIsMinutesAndSeconds) {
  // Part seconds are cut, not rounded (299.5 is 04:59, 7.9 is 00:07), and a count that has run
  // below zero shows 00:00 instead of a negative time.
  const std::pair<float, const char*> cases[] = {{299.5f, "04:59"}, {300, "05:00"}, {60, "01:00"},
                                                 {7.9f, "00:07"},   {0, "00:00"},   {-3, "00:00"}};
  for (auto [s, want] : cases) EXPECT_EQ(ClaimCoin::Format(s), want) << s;
}

TEST_F(RewardPopUpsTest, EachPayoutFliesTenCoinsThenDoublesTheNextOffer) {
  struct Case {
    const char* what;
    const char* button;
    bool adsGranted;
    int paid;  // with the first offer of 100
  };
  const Case cases[] = {
      {"claim", "BtnGoldClaim", false, 100},
      {"claim doubled, video watched", "BtnGoldClaimX2", true, 200},
      {"close after the interstitial", "BtnGoldClose", false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScopedStore fresh;
    launch(c.adsGranted);
    openGold();
    const int before = coins();
    ASSERT_TRUE(press(c.button));
    // Check is the pop-up's gate: down from the accepted press until the pop-up is hidden again,
    // which is why the second press below pays nothing.
    EXPECT_FALSE(gold().Check);
    EXPECT_FALSE(MainUi::Ins->IsClick);
    EXPECT_EQ(coins(), before + c.paid) << "stored the moment the flight starts";
    ASSERT_TRUE(press("BtnGoldClaim"));
    EXPECT_EQ(coins(), before + c.paid) << "presses during a payout are ignored";
    // Long enough for all ten coins to land but not for the pop-up to be checked as hidden; the
    // counter must match the balance by now.
    run(2.5f);
    EXPECT_EQ(gold().ParentCoin->arrived(), 10);
    EXPECT_EQ(MainUi::Ins->textGold->text(), std::to_string(before + c.paid));
    run(0.6f);
    EXPECT_FLOAT_EQ(goldY(), PopUpGold::kHiddenY);
    EXPECT_TRUE(gold().Check);
    EXPECT_FALSE(gold().bgXam->activeSelf());
    // The next offer doubles the offer, not the payment: the video case paid 200 and still leaves
    // 200, not 400.
    EXPECT_EQ(gold().Coins, 200);
    EXPECT_EQ(gold().textCoins->text(), "200");
    shutdown();
  }
}

TEST_F(RewardPopUpsTest, ARewardedVideoThatDoesNotPayAndAKnockOutBothLeaveTheOfferAsItWas) {
  launch(false);
  openGold();
  const int before = coins();
  ASSERT_TRUE(press("BtnGoldClaimX2"));
  // The gate stays up after an unpaid video, so the same offer can still be claimed.
  EXPECT_TRUE(gold().Check);
  Ulit::listPanelWins.fire();
  run(0.6f);
  EXPECT_FLOAT_EQ(goldY(), PopUpGold::kHiddenY);
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(gold().Coins, 100);
  EXPECT_TRUE(gold().Check);
}

TEST_F(RewardPopUpsTest, TheOfferStopsDoublingBeforeItsDoubledClaimWouldOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // With a 32-bit int, kMax / 4 is 536870911: its double, 1073741822, can be doubled once more by
  // a video and give 2147483644, which fits. One higher, the next offer would be 1073741824 and
  // its doubled claim 2147483648, one too many, so the offer stays put.
  const std::pair<int, int> cases[] = {
      {100, 200}, {kMax / 4, kMax / 4 * 2}, {kMax / 4 + 1, kMax / 4 + 1}, {kMax, kMax}};
  for (auto [offer, next] : cases) EXPECT_EQ(PopUpGold::NextOffer(offer), next) << offer;
  // Doubling forever from 100 ends on an offer whose doubled claim still fits.
  int offer = 100;
  // From 100 the offer settles at 838860800 after 23 doublings; the remaining rounds show that it
  // no longer moves.
  for (int i = 0; i < 64; ++i) offer = PopUpGold::NextOffer(offer);
  EXPECT_GT(offer, 0);
  // 2LL widens the product, so the check itself cannot overflow.
  EXPECT_LE(2LL * offer, kMax);

  // Paid at the top of the range, the balance stops there instead of wrapping.
  launch(true);
  openGold();
  gold().Coins = offer;
  // Only 5 below the top, so the doubled claim of 1677721600 must be cut to the room left.
  SaveData::SetCoindGold(kMax - 5);
  ASSERT_TRUE(press("BtnGoldClaimX2"));
  EXPECT_EQ(coins(), kMax);
  run(3.2f);
  EXPECT_EQ(MainUi::Ins->textGold->text(), std::to_string(kMax));
  EXPECT_EQ(MainUi::Ins->CoinsOnTheWay, 0);
}

TEST_F(RewardPopUpsTest, AFlightCutShortKeepsItsCoinsAndTheCounterCatchesUp) {
  launch();
  openGold();
  const int before = coins();
  ASSERT_TRUE(press("BtnGoldClaim"));
  run(1.3f);  // a few coins have landed
  EXPECT_GT(MainUi::Ins->CoinsOnTheWay, 0);
  // Deactivating the pop-up stops the flight midway. The balance was saved at the press, so only
  // the shown counter has to catch up.
  gold().gameObject().setActive(false);
  EXPECT_EQ(MainUi::Ins->CoinsOnTheWay, 0);
  EXPECT_EQ(coins(), before + 100);
  EXPECT_EQ(MainUi::Ins->textGold->text(), std::to_string(before + 100));
}

// Uses the same scene setup for the video-unlock pop-up. The item is child 7 of parent 1
// throughout.
class AdUnlockTest : public RewardPopUpsTest {
 protected:
  PopUpWeapon& pop() { return *PopUpWeapon::Ins; }
  // Opens the pop-up as an opener does.
  void open(bool* kind, int watched, int target) {
    pop().trans->setAnchoredPosition({0, 0});
    pop().ObjXam->setActive(true);
    pop().ActiveData(watched, target, 7, 1);
    *kind = true;
  }
};

TEST_F(AdUnlockTest, ReachingTheTargetUnlocksAndSelectsTheItemOfItsKindThroughItsLists) {
  // Pointers to the flag, lists and getter let one loop check that each kind reaches its own set.
  struct Kind {
    const char* what;
    bool PopUpWeapon::*flag;
    Ulit::EventList<>* recheck;
    Ulit::EventList<int, int>* use;
    int (*stored)(int, int);
  };
  const Kind kinds[] = {
      {"weapon", &PopUpWeapon::TypeWeapon, &Ulit::ListActiveAdsnum, &Ulit::ListUserWeapons,
       SaveData::GetNumberAdsWeapon},
      {"background", &PopUpWeapon::TypeBG, &Ulit::ListActiveAdsbgnum, &Ulit::ListUserBGs, SaveData::GetNumberAdsBG},
      {"character", &PopUpWeapon::TypeCharac, &Ulit::ListActiveAdsCharnum, &Ulit::ListUserCharacter,
       SaveData::GetNumberAdsCharac},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    test::ScopedStore fresh;
    launch(true);
    int rechecks = 0, uses = 0, usedChild = -1, usedParent = -1;
    k.recheck->add(PopUpWeapon::Ins, [&] { ++rechecks; });
    k.use->add(PopUpWeapon::Ins, [&](int c, int p) {
      ++uses;
      usedChild = c;
      usedParent = p;
    });
    open(&(pop().*k.flag), 1, 3);
    EXPECT_EQ(pop().textMission->text(), "1/3");
    ASSERT_TRUE(press("BtnPopUpWeaponWatch"));
    EXPECT_EQ(pop().textMission->text(), "2/3");
    // Nothing was saved for the item in this pass, so the 2 comes from the 1 handed to ActiveData
    // plus this video.
    EXPECT_EQ(k.stored(7, 1), 2);
    EXPECT_EQ(rechecks + uses, 0);
    ASSERT_TRUE(press("BtnPopUpWeaponWatch"));
    EXPECT_EQ(k.stored(7, 1), 3);
    EXPECT_EQ(rechecks, 1);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(usedChild, 7);
    EXPECT_EQ(usedParent, 1);
    EXPECT_TRUE(MainUi::Ins->btn_Shop->gameObject().activeSelf());
    ASSERT_TRUE(press("BtnPopUpWeaponWatch"));
    EXPECT_EQ(k.stored(7, 1), 3) << "a late video after the unlock counts nothing";
    run(0.6f);
    EXPECT_FLOAT_EQ(pop().trans->anchoredPosition().y, PopUpWeapon::kHiddenY);
    EXPECT_FALSE(pop().ObjXam->activeSelf());
    // The kind flags must be cleared on closing, or the next opening would start with two kinds
    // set.
    EXPECT_FALSE(pop().TypeWeapon || pop().TypeBG || pop().TypeCharac);
    shutdown();
  }
}

TEST_F(AdUnlockTest, AnItemWithoutAnAdTargetIsNeverHandedOutByOneVideo) {
  launch(true);
  int fired = 0;
  Ulit::ListActiveAdsnum.add(PopUpWeapon::Ins, [&] { ++fired; });
  Ulit::ListUserWeapons.add(PopUpWeapon::Ins, [&](int, int) { ++fired; });
  // With 0 of 0 the target already counts as reached, so a plain comparison would unlock the item
  // at the first video; the button is disabled instead.
  open(&pop().TypeWeapon, 0, 0);
  EXPECT_EQ(pop().textMission->text(), "0/0");
  EXPECT_FALSE(pop().btnMission->interactable);
  press("BtnPopUpWeaponWatch");
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(SaveData::GetNumberAdsWeapon(7, 1), 0);
}

TEST_F(AdUnlockTest, NoVideoCountsNothingAndAKnockOutClosesItKeepingTheCount) {
  launch(false);
  // Saved by hand to match the 2 passed to open, so the last check can tell a kept count from a
  // lost one.
  SaveData::SetNumberAdsWeapon(7, 1, 2);
  open(&pop().TypeWeapon, 2, 3);
  ASSERT_TRUE(press("BtnPopUpWeaponWatch"));
  EXPECT_EQ(pop().textMission->text(), "2/3");
  Ulit::listPanelWins.fire();
  run(0.6f);
  EXPECT_FLOAT_EQ(pop().trans->anchoredPosition().y, PopUpWeapon::kHiddenY);
  EXPECT_FALSE(pop().open());
  EXPECT_EQ(SaveData::GetNumberAdsWeapon(7, 1), 2);
}

}  // namespace
}  // namespace bk
