/*
 * Checks the easing curves and the tweens a runtime drives: delays, loops, killing, the direction
 * of turns and unscaled time. Each frame lasts 0.02 s, so expected values can be worked out from
 * the number of frames, and linear easing keeps the values in between simple. A tween is tied to
 * its target, which is how it can be killed by target and how it ends when the target is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Ease.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace bk;

namespace {
constexpr float kTweenStep = 0.02f;
void run(Runtime& rt, int frames) {
  for (int i = 0; i < frames; ++i) rt.frame(kTweenStep);
}
}  // namespace

TEST(TweenTest, EasesHitTheirEndsAndShapes) {
  struct Case {
    Ease e;
    float atHalf;
  };
  // The expected values follow from the powers at 0.5: InCubic is 0.5^3 = 0.125, and OutCubic is
  // its mirror, 1 - 0.125 = 0.875.
  const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::OutQuad, 0.75f},  {Ease::InQuad, 0.25f},
                        {Ease::InOutSine, 0.5f}, {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}};
  for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.e, 0.5f), c.atHalf, 1e-5f);
  // Whatever these curves do on the way, they must start at exactly 0 and end at exactly 1, or a
  // finished tween would miss its target.
  for (Ease e : {Ease::OutBack, Ease::InBack, Ease::InOutBack, Ease::OutElastic, Ease::OutBounce, Ease::Flash}) {
    EXPECT_FLOAT_EQ(evaluateEase(e, 0), 0);
    EXPECT_FLOAT_EQ(evaluateEase(e, 1), 1);
  }
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
  EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.f);
}

TEST(TweenTest, MoveWithDelayReadsStartAfterDelayAndCompletes) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("g");
  int done = 0;
  rt.tweens().move(g->transform(), {10, 0, 0}, 1.f).setEase(Ease::Linear).setDelay(0.2f).onComplete([&] { ++done; });
  run(rt, 5);  // 0.1 s: still in the delay
  // Moved during the delay, so the tween must start from x = 2 and not from where the object stood
  // when the tween was created.
  g->transform().setPosition({2, 0, 0});
  run(rt, 30);  // 0.7 s in total: 0.5 s into the tween from x = 2
  EXPECT_NEAR(g->transform().position().x, 2 + 8 * 0.5f, 0.05f);
  // This makes 1.5 s in total, past the 1.2 s of delay and tween, so the end value and the single
  // callback can be checked.
  run(rt, 40);
  EXPECT_FLOAT_EQ(g->transform().position().x, 10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rt.tweens().activeCount(), 0);
}

TEST(TweenTest, YoyoLoopsKillByTargetAndDeadTargets) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("g");
  // A loop count of -1 repeats without end, so this tween goes away only when it is killed.
  rt.tweens().scale(g->transform(), 2.f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  // Twenty-five frames are 0.5 s, one leg of the loop: up from 1 to 2, then back to 1 in the next
  // 25.
  run(rt, 25);
  EXPECT_NEAR(g->transform().localScale().x, 2, 1e-3);
  run(rt, 25);
  EXPECT_NEAR(g->transform().localScale().x, 1, 1e-3) << "yoyo came back";
  EXPECT_EQ(rt.tweens().kill(&g->transform()), 1);
  EXPECT_EQ(rt.tweens().activeCount(), 0);

  rt.tweens().moveY(g->transform(), 5, 1);
  GameObject::destroy(g);
  run(rt, 3);
  EXPECT_EQ(rt.tweens().activeCount(), 0) << "a destroyed target ends its tweens";
}

TEST(TweenTest, RotationTurnsTheShortWayButKeepsMinus180) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("g");
  rt.tweens().rotateLocal(g->transform(), {0, 0, -180}, 0.2f).setEase(Ease::Linear);
  run(rt, 5);
  EXPECT_NEAR(g->transform().localEulerAngles().z, -90, 1e-3) << "0 -> -180 goes through -90";
  // One frame more than the 5 still needed, so that rounding cannot leave the first turn
  // unfinished.
  run(rt, 6);
  rt.tweens().rotateLocal(g->transform(), {0, 0, -360}, 0.2f).setEase(Ease::Linear);
  run(rt, 5);
  // Halfway from -180 to -360 is -270. The local angle is read back as it was set, not wrapped
  // into 0 to 360.
  EXPECT_NEAR(g->transform().localEulerAngles().z, -270, 1e-3) << "-180 -> -360 keeps rolling";
  rt.tweens().kill(&g->transform());
  g->transform().setLocalEulerAngles({0, 0, 10});
  // The plain difference is 340, so the shorter way is -20, and halfway along it the angle is 0.
  rt.tweens().rotateLocal(g->transform(), {0, 0, 350}, 0.2f).setEase(Ease::Linear);
  run(rt, 5);
  EXPECT_NEAR(g->transform().localEulerAngles().z, 0, 1e-3) << "10 -> 350 turns -20";
}

TEST(TweenTest, TweensRunOnInactiveObjectsAndUnscaledIgnoresTimeScale) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("g");
  g->setActive(false);
  float v = 0;
  rt.tweens().moveX(g->transform(), 4, 0.2f).setEase(Ease::Linear);
  rt.tweens().value(0, 1, 0.2f, [&v](float x) { v = x; }).setEase(Ease::Linear).setUnscaled();
  Time::setTimeScale(0.5f);
  // Ten frames are 0.2 s of real time but 0.1 s of game time. The move is halfway to 4, while the
  // unscaled value has already reached 1.
  run(rt, 10);
  EXPECT_NEAR(g->transform().position().x, 2, 1e-3);
  EXPECT_FLOAT_EQ(v, 1);
  Time::setTimeScale(1);
}
