/*
 * Checks the process-wide callback lists and the single callback slot of Ulit by registering
 * lambdas that bump counters or log calls, firing, and comparing the totals. Entries may carry an
 * owner Object, which is the key for removal and whose destruction silences them. The harder cases
 * change or fire a list from inside one of its own handlers. Because the lists are static, the
 * fixture empties them around each test.
 */
#include "game/state/Ulit.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bk {
namespace {

// The lists are process-wide; every test starts and ends with them empty.
class UlitTest : public ::testing::Test {
 protected:
  void SetUp() override { Ulit::resetForTests(); }
  // The handlers capture test locals by reference, so none may stay registered once its test has
  // ended.
  void TearDown() override { Ulit::resetForTests(); }
};

TEST_F(UlitTest, ListsFireInRegistrationOrderWithTheirArguments) {
  std::vector<std::string> calls;
  // The index i is captured by value and put in front of each logged call, which makes the firing
  // order visible: fire(5, 0) must log 0:5/0, 1:5/0, 2:5/0.
  for (int i = 0; i < 3; ++i)
    Ulit::ListUserWeapons.add([&calls, i](int idChild, int idParent) {
      calls.push_back(std::to_string(i) + ":" + std::to_string(idChild) + "/" + std::to_string(idParent));
    });
  Ulit::ListUserWeapons.fire(5, 0);
  Ulit::ListUserWeapons.fire(2, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"0:5/0", "1:5/0", "2:5/0", "0:2/1", "1:2/1", "2:2/1"}));

  // Lists are separate: firing one leaves the others alone.
  int other = 0;
  Ulit::ListUserBGs.add([&](int, int) { ++other; });
  Ulit::ListUserWeapons.fire(0, 0);
  EXPECT_EQ(other, 0);
  Ulit::ListUserBGs.fire(0, 0);
  EXPECT_EQ(other, 1);

  // An empty list fires without effect.
  Ulit::listPanelWins.fire();
}

TEST_F(UlitTest, HandlersMayAddAndRemoveWhileTheListFires) {
  std::vector<int> calls;
  Object keeper, leaver;
  Ulit::ListClaimDiemDanh.add(&keeper, [&] {
    calls.push_back(1);
    // Enough additions to move the list's storage while this handler runs.
    for (int i = 0; i < 64; ++i) Ulit::ListClaimDiemDanh.add([&] { calls.push_back(9); });
    // The leaver sits later in the same list and has not run yet, so this removal must take effect
    // within the current pass. On the second firing nothing is left to remove.
    Ulit::ListClaimDiemDanh.remove(&leaver);
  });
  Ulit::ListClaimDiemDanh.add(&leaver, [&] { calls.push_back(2); });
  Ulit::ListClaimDiemDanh.add([&] { calls.push_back(3); });

  Ulit::ListClaimDiemDanh.fire();
  EXPECT_EQ(calls, (std::vector<int>{1, 3})) << "added entries wait for the next firing; a removed one is skipped";
  EXPECT_EQ(Ulit::ListClaimDiemDanh.size(), 2u + 64u);

  calls.clear();
  Ulit::ListClaimDiemDanh.fire();
  // The keeper and the third handler account for 2 calls and the earlier additions for 64, giving
  // 66. The keeper adds 64 more during this pass, hence 2 + 128 entries afterwards.
  ASSERT_EQ(calls.size(), 2u + 64u) << "the 64 added last time fire; the 64 added now wait";
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 3);
  EXPECT_EQ(calls[2], 9);
  EXPECT_EQ(Ulit::ListClaimDiemDanh.size(), 2u + 128u);
}

TEST_F(UlitTest, HandlerMayFireItsOwnListAgain) {
  int depth = 0, calls = 0;
  Ulit::listEffectDestroys.add([&] {
    ++calls;
    // The depth test ends the recursion: depth is 0, 1 and 2 on the calls that fire again and 3 on
    // the fourth, which returns.
    if (depth++ < 3) Ulit::listEffectDestroys.fire();
  });
  Ulit::listEffectDestroys.fire();
  EXPECT_EQ(calls, 4);
}

TEST_F(UlitTest, EntriesOfDestroyedOwnersAreSkipped) {
  int fired = 0;
  auto owner = std::make_unique<Object>();
  Ulit::ListChangeCharSpriteS.add(owner.get(), [&] { ++fired; });
  Ulit::ListChangeCharSpriteS.fire();
  owner.reset();  // a component destroyed without unregistering
  Ulit::ListChangeCharSpriteS.fire();
  EXPECT_EQ(fired, 1);
  // After the firing that follows the owner's death, its entry no longer counts towards the size.
  EXPECT_EQ(Ulit::ListChangeCharSpriteS.size(), 0u);

  // An effect removes its own entry when it is destroyed; the others stay.
  Object effect, other;
  Ulit::listEffectDestroys.add(&effect, [&] { fired += 10; });
  Ulit::listEffectDestroys.add(&other, [&] { fired += 100; });
  Ulit::listEffectDestroys.remove(&effect);
  Ulit::listEffectDestroys.fire();
  // One from the first part plus 100 from the surviving entry; a removed effect that still ran
  // would make it 111.
  EXPECT_EQ(fired, 101);
}

TEST_F(UlitTest, SingleCallback) {
  Ulit::actionEnChacrac.fire();  // unset: nothing happens
  int fired = 0;
  auto bin = std::make_unique<Object>();
  Ulit::actionEnChacrac.set(bin.get(), [&] { ++fired; });
  Ulit::actionEnChacrac.fire();
  Ulit::actionEnChacrac.set(bin.get(), [&] { fired += 10; });  // set again: replaces
  Ulit::actionEnChacrac.fire();
  EXPECT_EQ(fired, 11);
  bin.reset();
  // The slot tests as unset once its owner is gone, even though nobody cleared it.
  EXPECT_FALSE(Ulit::actionEnChacrac);
  Ulit::actionEnChacrac.fire();
  EXPECT_EQ(fired, 11);
}

TEST_F(UlitTest, ResetEmptiesEveryList) {
  int fired = 0;
  auto count = [&] { ++fired; };
  auto countUse = [&](int, int) { ++fired; };
  Ulit::ListChaRandom.add(count);
  Ulit::ListNoHit.add(count);
  Ulit::ListActiveAdsnum.add(count);
  Ulit::ListUserWeapons.add(countUse);
  Ulit::ListActiveAdsbgnum.add(count);
  Ulit::ListUserBGs.add(countUse);
  Ulit::ListActiveAdsCharnum.add(count);
  Ulit::ListUserCharacter.add(countUse);
  Ulit::ListClaimDiemDanh.add(count);
  Ulit::listEffectDestroys.add(count);
  Ulit::listActionOnEnables.add(count);
  Ulit::ListChangeCharSpriteS.add(count);
  Ulit::listPanelWins.add(count);
  Ulit::actionEnChacrac.set(count);
  auto fireAll = [] {
    Ulit::ListChaRandom.fire();
    Ulit::ListNoHit.fire();
    Ulit::ListActiveAdsnum.fire();
    Ulit::ListUserWeapons.fire(0, 0);
    Ulit::ListActiveAdsbgnum.fire();
    Ulit::ListUserBGs.fire(0, 0);
    Ulit::ListActiveAdsCharnum.fire();
    Ulit::ListUserCharacter.fire(0, 0);
    Ulit::ListClaimDiemDanh.fire();
    Ulit::listEffectDestroys.fire();
    Ulit::listActionOnEnables.fire();
    Ulit::ListChangeCharSpriteS.fire();
    Ulit::listPanelWins.fire();
    Ulit::actionEnChacrac.fire();
  };
  fireAll();
  // Thirteen lists and the single callback, each holding one handler that adds one. The total must
  // stay at 14 when everything is fired again after the reset.
  EXPECT_EQ(fired, 14);
  Ulit::resetForTests();
  fireAll();
  EXPECT_EQ(fired, 14);
}

}  // namespace
}  // namespace bk
