// The panels stay up for seconds while the game runs under them, so an idle frame with a panel up
// (count-down ticking, rays turning, a preview playing its show) must not touch the heap.
#include <gtest/gtest.h>

#include "game/ui/ClaimCoin.hpp"
#include "game/ui/GaCha.hpp"
#include "game/ui/KOUI.hpp"
#include "support/CountingAllocator.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

class PanelsSteadyFrameTest : public test::GameSceneRun {
 protected:
  long allocationsOver(float seconds) {
    allocationCount = 0;
    allocationCounting = true;
    run(seconds);
    allocationCounting = false;
    return allocationCount.load();
  }
};

TEST_F(PanelsSteadyFrameTest, IdleFramesWithAPanelUpDoNotAllocate) {
  launch();
  run(3.f);
  EXPECT_EQ(allocationsOver(2.f), 0) << "the free-coin count-down ticking";

  knockOut();
  run(5.f);  // the round's dropped coins are collected
  EXPECT_EQ(allocationsOver(2.f), 0) << "the gift box with its rays and sparkles";
  ASSERT_TRUE(press("BtnGitBoxClaimFree"));
  run(1.f);
  ASSERT_TRUE(GaCha::Ins && GaCha::Ins->gameObject().activeSelf());
  ASSERT_TRUE(press("BtnGaChaBox_0"));
  run(3.f);
  EXPECT_EQ(allocationsOver(8.f), 0) << "the gacha's preview going through its moves";
  ASSERT_TRUE(press("BtnGaChaClaimFree"));
  run(2.f);
  ASSERT_TRUE(KOUI::Ins && KOUI::Ins->gameObject().activeSelf());
  EXPECT_EQ(allocationsOver(2.f), 0) << "the knock-out reward waiting for a choice";
}

}  // namespace
}  // namespace bk
