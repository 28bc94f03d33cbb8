#include "game/ui/Retention.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/DienDanh.hpp"
#include "support/MetaFixture.hpp"

namespace bk {
namespace {

// The seven days of scene/meta.json: coins, weapon 16, coins, weapon 21, coins, weapon 30, character 3.
constexpr int kCoins[7] = {100, 0, 200, 0, 300, 0, 0};
constexpr int kWeapon[7] = {-1, 16, -1, 21, -1, 30, -1};

class CheckInTest : public test::MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    SaveData::SetRate(1);
    SaveData::SetTutorialStart2_(1);
    Clock::setFixedNow(kStart);
  }
  void TearDown() override {
    Clock::clearFixedNow();
    MetaFixture::TearDown();
  }
  // Opens the pop-up as the HUD's button does (after its interstitial).
  void openPopUp() {
    ASSERT_TRUE(press("BtnDiemDanh"));
    frame();
    ASSERT_TRUE(Retention::Ins);
    ASSERT_TRUE(shown("PopUpDiemDanh"));
  }
  void closePopUp() {
    ASSERT_TRUE(press("BtnDiemDanhClose"));
    frame();
    ASSERT_FALSE(shown("PopUpDiemDanh"));
  }
  std::vector<int> claimable() {
    std::vector<int> out;
    for (const auto& r : Retention::Ins->btn)
      if (r->claimable()) out.push_back(r->id_Day);
    return out;
  }
  std::vector<int> claimButtonsShown() {
    std::vector<int> out;
    for (int d = 1; d <= 7; ++d)
      if (shown("BtnClaimDay" + std::to_string(d))) out.push_back(d - 1);
    return out;
  }
  std::string state() {
    const FrameAnimator* a = Retention::Ins->animator.get();
    return a ? a->currentState() : std::string();
  }

  static constexpr DateTime kStart{2024, 12, 29, 23, 30, 0};  // the week runs over a new year
};

TEST_F(CheckInTest, WithTheClockMovedADayAtATimeEachDayPaysOnceAndASecondVisitPaysNothing) {
  build();
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day + 1));
    Clock::setFixedNow(Clock::addDays(kStart, day));
    openPopUp();
    EXPECT_EQ(claimable(), std::vector<int>{day});
    EXPECT_EQ(claimButtonsShown(), std::vector<int>{day});
    EXPECT_EQ(state(), "RotaRe");
    EXPECT_EQ(Retention::Ins->textDay->text(), "Day" + std::to_string(day + 1));
    const int coins = SaveData::GetCoindGold();
    ASSERT_TRUE(press("BtnClaimDay" + std::to_string(day + 1)));
    // Recorded and paid at once; coins are stored in full before they fly.
    EXPECT_EQ(SaveData::GetCountDD(), day + 1);
    EXPECT_EQ(SaveData::GetDDMMYY(), Clock::dayMonthYear(Clock::addDays(kStart, day)));
    EXPECT_EQ(SaveData::GetClickToday(day), 1);
    EXPECT_EQ(SaveData::GetCoindGold() - coins, kCoins[day]);
    if (kWeapon[day] >= 0) {
      EXPECT_EQ(SaveData::GetTypeWeapon(kWeapon[day], 0), 1);
    }
    if (day == 6) {
      EXPECT_EQ(SaveData::GetTypeChar(3, 1), 1);
    }
    EXPECT_EQ(state(), "IdleRe");  // told before the count moves on, so also after the seventh
    EXPECT_TRUE(shown("BtnReceived" + std::to_string(day + 1)));
    EXPECT_TRUE(claimable().empty());
    run(2.5f);  // the coins land
    EXPECT_EQ(coinText->text(), std::to_string(SaveData::GetCoindGold()));
    closePopUp();
    EXPECT_FALSE(ui->IsClick);

    // A second visit on the same date, twenty minutes later: nothing to claim, the day just taken shown.
    Clock::setFixedNow(Clock::addSeconds(Clock::addDays(kStart, day), 1200));
    openPopUp();
    EXPECT_TRUE(claimable().empty());
    EXPECT_TRUE(claimButtonsShown().empty());
    EXPECT_EQ(Retention::Ins->textDay->text(), "Day" + std::to_string(day + 1));
    for (int d = 0; d <= day; ++d) EXPECT_TRUE(shown("BtnReceived" + std::to_string(d + 1))) << d;
    closePopUp();
  }
  // After the seventh day: no claim on any later date, Day7 stays.
  const int coins = SaveData::GetCoindGold();
  Clock::setFixedNow(Clock::addDays(kStart, 9));
  openPopUp();
  EXPECT_TRUE(claimable().empty());
  EXPECT_EQ(state(), "RotaRe");
  EXPECT_EQ(Retention::Ins->textDay->text(), "Day7");
  EXPECT_EQ(SaveData::GetCoindGold(), coins);
  EXPECT_EQ(SaveData::GetCountDD(), 7);
}

TEST_F(CheckInTest, MissedDaysDoNotSkipOrResetAndAClockSetBackCountsAsAnotherDate) {
  build();
  openPopUp();
  ASSERT_TRUE(press("BtnClaimDay1"));
  closePopUp();
  // Four days later: Day2, not a later day, and the count goes on.
  Clock::setFixedNow(Clock::addDays(kStart, 4));
  openPopUp();
  EXPECT_EQ(claimable(), std::vector<int>{1});
  ASSERT_TRUE(press("BtnClaimDay2"));
  EXPECT_EQ(SaveData::GetCountDD(), 2);
  closePopUp();
  // The device clock set back a day: the date differs, so Day3 can be claimed.
  Clock::setFixedNow(Clock::addDays(kStart, 3));
  openPopUp();
  EXPECT_EQ(claimable(), std::vector<int>{2});
  // A knock-out hides the pop-up and leaves IsClick to the end-of-round panels.
  Ulit::listPanelWins.fire();
  EXPECT_FALSE(shown("PopUpDiemDanh"));
  EXPECT_TRUE(ui->IsClick);
}

TEST_F(CheckInTest, CoinsAreStoredAtTheClaimAndTheCounterRisesAsTheyLand) {
  build();
  openPopUp();
  const int before = SaveData::GetCoindGold();
  ASSERT_TRUE(press("BtnClaimDay1"));
  EXPECT_EQ(SaveData::GetCoindGold(), before + 100);
  EXPECT_EQ(coinText->text(), std::to_string(before));
  DienDanh& row = *Retention::Ins->btn[0];
  int shownCoins = before, steps = 0;
  for (int i = 0; i < 200 && row.ParentCoin->flying(); ++i) {
    frame();
    int now = std::stoi(coinText->text());
    EXPECT_GE(now, shownCoins);
    steps += now > shownCoins;
    shownCoins = now;
  }
  EXPECT_FALSE(row.ParentCoin->flying());
  EXPECT_EQ(ui->CoinsOnTheWay, 0);
  EXPECT_EQ(shownCoins, before + 100);
  EXPECT_GE(steps, 5);  // coin by coin, not all at once
  // Closed mid-flight or not, the store holds the day's coins (the flight is only the counter).
  EXPECT_EQ(SaveData::GetCoindGold(), before + 100);
}

}  // namespace
}  // namespace bk
