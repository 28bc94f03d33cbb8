#include "game/ui/LuckySpin.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "support/MetaFixture.hpp"

namespace bk {
namespace {

class LuckySpinTest : public test::MetaFixture {
 protected:
  // What the wheel may never give: the ids it skips and the shop's entries marked as no prize.
  std::set<int> excluded() {
    std::set<int> out(std::begin(LuckySpin::kNeverWon), std::end(LuckySpin::kNeverWon));
    for (const auto& b : shop->buttons())
      if (!b->LuckySpinPrize) out.insert(b->idTypeWeapon);
    return out;
  }
  std::set<int> ownedWeapons() {
    std::set<int> out;
    for (const auto& b : shop->buttons())
      if (SaveData::GetTypeWeapon(b->idTypeWeapon, 0) != 0) out.insert(b->idTypeWeapon);
    return out;
  }
  void SetUp() override {
    MetaFixture::SetUp();
    // Past the first round, so the spin's HUD button is there.
    SaveData::SetRate(1);
    SaveData::SetTutorialStart2_(1);
  }
  LuckySpin& spin() { return *LuckySpin::Ins; }
  void open() {
    ASSERT_TRUE(press("BtnSpin"));
    ASSERT_TRUE(runUntil([&] { return spin().isRota; }, 3)) << "the wheel never became ready";
  }
  // The segment under the pointer, worked out from the wheel's turn: segment i is drawn at -60 i.
  int segmentUnderPointer() {
    float z = std::fmod(spin().ObjSpin->transform().localEulerAngles().z, 360.f);
    if (z < 0) z += 360;
    return static_cast<int>(std::lround(z / 60.f)) % 6;
  }
  // Spins with whichever button the count-down offers and waits for the reward card.
  void spinOnce() {
    bool free = shown("BtnRotateFull");
    ASSERT_TRUE(press(free ? "BtnRotateFull" : "BtnRotateVideo"));
    ASSERT_TRUE(runUntil([&] { return spin().isClaim; }, 12)) << "no reward card";
  }
};

TEST_F(LuckySpinTest, EverySpinStopsOnTheSegmentItPaysAndNeverGivesAnExcludedOrOwnedWeapon) {
  for (int id : {3, 7, 12, 20, 27}) SaveData::SetTypeWeapon(id, 0, 1);
  build();
  const std::set<int> kExcluded = excluded();
  ASSERT_GT(kExcluded.size(), std::size(LuckySpin::kNeverWon));  // the shop marks some entries too
  api->testGame = true;                                          // rewarded spins pay at once
  open();
  int weapons = 0, bonuses = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (seed == 20) {
      // Given meanwhile by the check-in or an achievement while still in the wheel's pool.
      ASSERT_GE(spin().ListIdType.size(), 4u);
      for (int k = 0; k < 4; ++k) SaveData::SetTypeWeapon(spin().ListIdType[k]->idTypeWeapon, 0, 1);
    }
    Random::seed(seed);
    const int coins = SaveData::GetCoindGold();
    const float energy = SaveData::GetEnergy();
    const std::set<int> before = ownedWeapons();
    spinOnce();

    // At rest exactly on a segment, and that is the segment paid.
    float z = spin().ObjSpin->transform().localEulerAngles().z;
    EXPECT_NEAR(std::remainder(z, 60.f), 0, 1e-2f);
    const int s = segmentUnderPointer();
    EXPECT_EQ(s, spin().lastSegment());
    std::set<int> after = ownedWeapons();
    std::set<int> gained;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(gained, gained.end()));
    const int pays[6] = {50, 0, 100, 0, 200, 0};
    EXPECT_EQ(SaveData::GetCoindGold() - coins, pays[s]);
    if (LuckySpin::IsWeaponSegment(s)) {
      ++weapons;
      ASSERT_EQ(gained.size(), 1u);
      EXPECT_EQ(kExcluded.count(*gained.begin()), 0u) << *gained.begin();
      EXPECT_EQ(spin().lastWeapon(), *gained.begin());
      EXPECT_FLOAT_EQ(SaveData::GetEnergy(), energy);
    } else {
      EXPECT_TRUE(gained.empty());
      float step = s == 1 ? 0.4f : 0.2f;
      EXPECT_NEAR(SaveData::GetEnergy(), std::min(1.f, energy + step), 1e-5f);
    }

    const bool full = SaveData::GetEnergy() >= 1;
    ASSERT_TRUE(press("BtnClaimSpin"));
    if (full) {
      // The bonus: another weapon that nobody had (or 100 coins when none is left).
      ++bonuses;
      EXPECT_FLOAT_EQ(SaveData::GetEnergy(), 0);
      const std::set<int> beforeBonus = ownedWeapons();
      const int coinsBefore = SaveData::GetCoindGold();
      ASSERT_TRUE(runUntil([&] { return spin().isClaim; }, 8)) << "no bonus card";
      std::set<int> bonus;
      std::set<int> now = ownedWeapons();
      std::set_difference(now.begin(), now.end(), beforeBonus.begin(), beforeBonus.end(),
                          std::inserter(bonus, bonus.end()));
      if (bonus.empty()) {
        EXPECT_EQ(SaveData::GetCoindGold() - coinsBefore, 100);
      } else {
        ASSERT_EQ(bonus.size(), 1u);
        EXPECT_EQ(kExcluded.count(*bonus.begin()), 0u);
      }
      ASSERT_TRUE(press("BtnClaimGreen"));
    }
    ASSERT_TRUE(runUntil([&] { return spin().isRota; }, 3));
  }
  EXPECT_GT(weapons, 5);
  EXPECT_GT(bonuses, 2);
  for (int id : kExcluded) EXPECT_EQ(SaveData::GetTypeWeapon(id, 0), 0) << id;
}

TEST_F(LuckySpinTest, WithNoWeaponLeftTheWheelNeverStopsOnOneAndTheBonusPaysCoins) {
  build();
  for (const auto& b : shop->buttons())
    if (!excluded().count(b->idTypeWeapon)) SaveData::SetTypeWeapon(b->idTypeWeapon, 0, 1);
  api->testGame = true;
  open();
  EXPECT_TRUE(spin().ListIdType.empty());
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random::seed(seed);
    spinOnce();
    EXPECT_FALSE(LuckySpin::IsWeaponSegment(segmentUnderPointer())) << seed;
    EXPECT_EQ(segmentUnderPointer(), spin().lastSegment());
    SaveData::SetEnergy(0);
    ASSERT_TRUE(press("BtnClaimSpin"));
    ASSERT_TRUE(runUntil([&] { return spin().isRota; }, 3));
  }
  // A full bar at the claim: 100 coins instead of a weapon.
  spinOnce();
  SaveData::SetEnergy(1);
  int coins = SaveData::GetCoindGold();
  ASSERT_TRUE(press("BtnClaimSpin"));
  ASSERT_TRUE(runUntil([&] { return spin().isClaim; }, 8));
  EXPECT_EQ(SaveData::GetCoindGold() - coins, 100);
  EXPECT_EQ(spin().textQua->text(), "x100");
  EXPECT_FALSE(spin().isVuKhi);  // no weapon flies to the shop after coins
}

TEST_F(LuckySpinTest, TheFirstSpinIsFreeThenTheCountDownRunsAndAVideoSpinIsOffered) {
  build();
  EXPECT_EQ(spin().TimeCountDown, 0);
  run(0.5f);
  EXPECT_TRUE(shown("ObjTimeFree"));  // "FREE" on the HUD button
  open();
  EXPECT_TRUE(ui->IsClick);
  EXPECT_TRUE(shown("BtnRotateFull"));
  EXPECT_FALSE(shown("BtnRotateVideo"));
  ASSERT_TRUE(press("BtnRotateFull"));
  EXPECT_FLOAT_EQ(SaveData::GetTimeLucky(), 300);
  run(0.9f);
  EXPECT_EQ(spin().textTimeCountDown->text(), "04:59");
  EXPECT_FALSE(shown("ObjTimeFree"));
  // A second press while it turns starts nothing.
  press("BtnRotateFull");
  ASSERT_TRUE(runUntil([&] { return spin().isClaim; }, 12));
  EXPECT_EQ(spin().spins(), 1);
  ASSERT_TRUE(press("BtnClaimSpin"));
  ASSERT_TRUE(spin().isRota);
  EXPECT_FALSE(shown("BtnRotateFull"));
  EXPECT_TRUE(shown("BtnRotateVideo"));
  // Without a video to watch the wheel stays ready and nothing is paid.
  int coins = SaveData::GetCoindGold();
  ASSERT_TRUE(press("BtnRotateVideo"));
  run(1);
  EXPECT_TRUE(spin().isRota);
  EXPECT_EQ(spin().spins(), 1);
  EXPECT_EQ(SaveData::GetCoindGold(), coins);
  ASSERT_TRUE(press("BtnSpinClose"));
  EXPECT_FALSE(ui->IsClick);
  EXPECT_FALSE(shown("objPanelSpin"));
}

TEST_F(LuckySpinTest, TheCountDownRunsOnWhileTheGameIsClosedWhenTheLeaveTimeCanBeRead) {
  const DateTime now{2024, 3, 7, 18, 1, 40};
  struct Case {
    const char* name;
    std::string left;
    float expected;
  };
  const Case cases[] = {
      {"away 100 s", Clock::toText(Clock::addSeconds(now, -100)), 150},
      {"written in another language's form", "3/7/2024 6:00:00 PM", 150},
      {"away longer than the count-down", Clock::toText(Clock::addDays(now, -2)), 0},
      {"never left", "", 250},
      {"cannot be read", "07 March, evening", 250},
      {"the clock went back", Clock::toText(Clock::addSeconds(now, 600)), 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedStore store;
    SaveData::SetRate(1);
    SaveData::SetTimeLucky(250);
    SaveData::SetTimeNowLostGame(c.left);
    Clock::setFixedNow(now);
    {
      Runtime rt;
      GameObject* g = rt.activeScene().createObject("LuckySpin", nullptr, false);
      auto& s = g->addComponent<LuckySpin>();
      testing::internal::CaptureStderr();
      g->setActive(true);
      std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NEAR(SaveData::GetTimeLucky(), c.expected, 1e-3f);
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.name == std::string("cannot be read") ? 1 : 0) << err;
      // Counted once: a crash now must not take the same time off at the next start.
      EXPECT_EQ(SaveData::GetTimeNowLostGame(), "");
      for (int i = 0; i < 30; ++i) rt.frame(1.f / 60);
      EXPECT_NEAR(s.TimeCountDown, std::max(0.f, c.expected - (0.5f - 0.2f)), 0.05f);
      Clock::setFixedNow(Clock::addSeconds(now, 60));
    }
    // Leaving writes the time, in the game's own form, and the count-down as it stood.
    EXPECT_EQ(SaveData::GetTimeNowLostGame(), Clock::toText(Clock::addSeconds(now, 60)));
    EXPECT_NEAR(SaveData::GetTimeLucky(), std::max(0.f, c.expected - 0.3f), 0.05f);
  }
  Clock::clearFixedNow();
}

TEST_F(LuckySpinTest, EnergyFillsInFifthsAndTheEnergySegmentStopsAtAFullBar) {
  build();
  api->testGame = true;
  open();
  // Find the seeds whose spin lands on the energy segment and on a coin segment.
  bool sawEnergy = false, sawCoins = false;
  for (uint64_t seed = 1; seed <= 40 && !(sawEnergy && sawCoins); ++seed) {
    SaveData::SetEnergy(0.8f);
    Random::seed(seed);
    spinOnce();
    int s = spin().lastSegment();
    if (!LuckySpin::IsWeaponSegment(s)) {
      (s == 1 ? sawEnergy : sawCoins) = true;
      EXPECT_FLOAT_EQ(SaveData::GetEnergy(), 1.0f) << "segment " << s;
      EXPECT_FLOAT_EQ(spin().Energy->fillAmount, 1.0f);
    }
    SaveData::SetEnergy(0);
    ASSERT_TRUE(press("BtnClaimSpin"));
    ASSERT_TRUE(runUntil([&] { return spin().isRota; }, 3));
  }
  EXPECT_TRUE(sawEnergy);
  EXPECT_TRUE(sawCoins);
  // Five steps of 0.2 in single precision make exactly a full bar.
  float e = 0;
  for (int i = 0; i < 5; ++i) e += 0.2f;
  EXPECT_EQ(e, 1.0f);
}

TEST_F(LuckySpinTest, OpenPanelsKnockOutsAndPurchasesAreRespected) {
  build();
  api->testGame = true;
  // Another panel holds the pointer: the wheel does not open.
  ui->IsClick = true;
  ASSERT_TRUE(press("BtnSpin"));
  EXPECT_FALSE(shown("objPanelSpin"));
  ui->IsClick = false;
  open();
  const size_t pool = spin().ListIdType.size();
  ASSERT_GT(pool, 0u);
  // Bought in the shop: out of the pool.
  ClickWeapon* bought = spin().ListIdType.front().get();
  SaveData::SetCoindGold(100000);
  bought->Calculater();
  EXPECT_EQ(spin().ListIdType.size(), pool - 1);

  // A knock-out in the middle of a spin: the panel goes, IsClick stays, the prize is still paid.
  int coins = SaveData::GetCoindGold();
  float energy = SaveData::GetEnergy();
  std::set<int> owned = ownedWeapons();
  Random::seed(3);
  ASSERT_TRUE(press("BtnRotateVideo") || press("BtnRotateFull"));
  run(1);
  Ulit::listPanelWins.fire();
  EXPECT_FALSE(shown("objPanelSpin"));
  EXPECT_TRUE(ui->IsClick);
  EXPECT_TRUE(spin().isClose);
  ASSERT_TRUE(runUntil([&] { return !spin().spinning(); }, 10));
  bool paid = SaveData::GetCoindGold() != coins || SaveData::GetEnergy() != energy || ownedWeapons() != owned;
  EXPECT_TRUE(paid);
  EXPECT_FALSE(spin().isClaim);
  run(2);
  EXPECT_FALSE(shown("BtnClaimSpin"));
}

}  // namespace
}  // namespace bk
