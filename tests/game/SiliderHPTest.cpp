/*
 * Checks the health bar: which of its two panels a launch shows, and how the bar glides to a new
 * fraction. makeBar() builds a real bar on a canvas, and the glide is then driven through the
 * static callback fillamoutValue while run() advances game time in steps of a sixtieth of a
 * second.
 */
#include "game/hud/SiliderHP.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/state/SaveData.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

class SiliderHPTest : public ::testing::Test {
 protected:
  SiliderHP& makeBar() {
    Canvas& canvas = Canvas::create(rt.activeScene(), "Canvas");
    // The canvas is inactive while the bar is added and built, so the component comes alive with
    // its parts in place.
    canvas.gameObject().setActive(false);
    auto& bar = canvas.gameObject().addComponent<SiliderHP>();
    bar.build(*canvas.gameObject().getComponent<RectTransform>());
    canvas.gameObject().setActive(true);
    return bar;
  }
  void run(float seconds) {
    // The small margin absorbs float drift in t, so that 0.5 s gives 30 frames and not one more.
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) rt.frame(1.f / 60);
  }

  // Declared before the runtime, so it is destroyed after it.
  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
};

TEST_F(SiliderHPTest, StoredChoiceShowsOneOfTheTwoPanelsForThisLaunch) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    SaveData::SetTypeGitBox_A_KO(stored);
    SiliderHP& bar = makeBar();
    EXPECT_EQ(bar.OnGitBox, stored != 0);
    Transform& panels = bar.ParentGitBox->transform();
    EXPECT_EQ(panels.child(0)->gameObject().activeSelf(), stored != 0);
    EXPECT_EQ(panels.child(1)->gameObject().activeSelf(), stored == 0);
    // The stored value becomes 1 in both rounds, yet the bar on screen keeps the choice it read
    // when it was made.
    bar.ChangeSSS();  // for the next launch only
    EXPECT_EQ(SaveData::GetTypeGitBox_A_KO(), 1);
    EXPECT_EQ(bar.OnGitBox, stored != 0);
  }
}

TEST_F(SiliderHPTest, BarGlidesToEachNewFractionInHalfASecond) {
  makeBar();
  // The callback is empty until a bar exists, and calling an empty one would throw.
  ASSERT_TRUE(SiliderHP::fillamoutValue);
  SiliderHP& bar = *SiliderHP::Ins;
  EXPECT_FLOAT_EQ(bar.barValue(), 1);
  SiliderHP::fillamoutValue(0.5f);
  run(0.25f);
  const float mid = bar.barValue();
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 1.f);
  // A new hit mid-glide starts from where the bar is, not from the old target.
  SiliderHP::fillamoutValue(0.3f);
  rt.frame(1.f / 60);
  EXPECT_LT(bar.barValue(), mid);
  EXPECT_GT(bar.barValue(), 0.3f);
  run(0.5f);
  EXPECT_NEAR(bar.barValue(), 0.3f, 1e-5f);
  SiliderHP::fillamoutValue(0.0601f);  // not snapped to whole numbers
  // A little longer than the half second of the glide, so the bar has come to rest when it is
  // compared.
  run(0.55f);
  EXPECT_NEAR(bar.barValue(), 0.0601f, 1e-5f);
}

}  // namespace
}  // namespace bk
