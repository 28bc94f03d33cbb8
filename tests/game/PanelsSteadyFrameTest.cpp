// The panels stay up for seconds while the game runs under them, so an idle frame with a panel up
// (count-down ticking, rays turning, a preview playing its show) must not touch the heap; nor may
// a frame of the finger carrying the character about.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Input.hpp"
#include "game/character/MousePos.hpp"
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
