// The panels stay up for seconds while the game runs under them, so an idle frame with a panel up
// (count-down ticking, rays turning, a preview playing its show) must not touch the heap; nor may
// a frame of the finger carrying the character about.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Input.hpp"
#include "game/character/MousePos.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/ClaimCoin.hpp"
#include "game/ui/GaCha.hpp"
#include "game/ui/KOUI.hpp"
#include "support/CountingAllocator.hpp"
#include "support/GameSceneRun.hpp"
#include "support/MetaFixture.hpp"

namespace bk {
namespace {

// Heap allocations made while the fixture runs `seconds` of frames.
template <class Fixture>
long allocationsOver(Fixture& f, float seconds) {
  allocationCount = 0;
  allocationCounting = true;
  f.runFor(seconds);
  allocationCounting = false;
  return allocationCount.load();
}

class PanelsSteadyFrameTest : public test::GameSceneRun {
 protected:
  friend long allocationsOver<PanelsSteadyFrameTest>(PanelsSteadyFrameTest&, float);
  void runFor(float seconds) { run(seconds); }
  long allocationsOver(float seconds) { return bk::allocationsOver(*this, seconds); }
};

TEST_F(PanelsSteadyFrameTest, CarryingThePartTheFingerHoldsDoesNotAllocate) {
  launch();
  auto screen = [](Vec2 w) { return Camera::main()->worldToScreen({w.x, w.y, 0}); };
  auto at = [this](const char* name) { return find(name)->transform().position().xy(); };
  Input::feedPointer(true, screen(at("Body")));  // the figure hands over
  frame();
  Input::feedPointer(false, screen(at("Body")));
  run(2.f);
  Input::feedPointer(true, screen(at("HandLeft")));
  run(0.5f);  // grabbed: the finger's body and pin are made on the first grab
  ASSERT_TRUE(MousePos::Ins && MousePos::Ins->DragPlayer);
  allocationCount = 0;
  allocationCounting = true;
  for (int i = 0; i < 240; ++i) {
    float a = i * 0.05f;
    Input::feedPointerPosition(screen({6 * std::cos(a), 2 + 4 * std::sin(a)}));
    frame();
  }
  allocationCounting = false;
  EXPECT_EQ(allocationCount.load(), 0) << "the carried ragdoll swinging after the finger";
  Input::feedPointer(false, Input::pointerScreen());
  frame();
}

TEST_F(PanelsSteadyFrameTest, IdleFramesWithAPanelUpDoNotAllocate) {
  // A first run: the first-run layout holds the free-coin tab back until the round is over, and its
  // count-down then starts; with the free coins already waiting it is over before the gacha's
  // window.
  SaveData::SetTimeCountDown(0);
  launch();
  run(3.f);
  EXPECT_EQ(allocationsOver(2.f), 0) << "the first-run HUD with its marks and hints";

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

// The meta panels over the HUD alone (no character, whose own first moves may allocate).
class MetaSteadyFrameTest : public test::MetaFixture {
 protected:
  friend long allocationsOver<MetaSteadyFrameTest>(MetaSteadyFrameTest&, float);
  void runFor(float seconds) { run(seconds); }
  long allocationsOver(float seconds) { return bk::allocationsOver(*this, seconds); }
};

TEST_F(MetaSteadyFrameTest, IdleFramesOfTheMetaPanelsDoNotAllocate) {
  SaveData::SetRate(1);
  build();
  api->testGame = true;
  // A gesture hint playing on the field.
  run(tutorial->TimeSpeed + 0.5f);
  ASSERT_TRUE(tutorial->handShown());
  EXPECT_EQ(allocationsOver(3.f), 0) << "a gesture hint";
  // The wheel ready after a free spin: its count-down ticks, the cabinet's lights chase.
  ASSERT_TRUE(press("BtnSpin"));
  run(2.f);
  ASSERT_TRUE(press("BtnRotateFull"));
  run(9.f);
  ASSERT_TRUE(press("BtnClaimSpin"));
  run(3.f);
  EXPECT_EQ(allocationsOver(3.f), 0) << "the lucky spin waiting, its count-down ticking";
  ASSERT_TRUE(press("BtnSpinClose"));
  // The check-in with its rays turning and the seventh day's figure going through its show.
  ASSERT_TRUE(press("BtnDiemDanh"));
  run(12.f);  // the show once through
  EXPECT_EQ(allocationsOver(8.f), 0) << "the daily reward pop-up";
}

}  // namespace
}  // namespace bk
