/*
 * Checks coroutine sequences that components start: how their waits measure time, and what ends
 * them early. Ticker offers one short sequence per kind of wait and records the time at which it
 * resumes, while run() advances the runtime in frames of 1/60 s. A sequence belongs to the
 * component that started it, so deactivating or destroying the object ends it. The time scale is
 * shared static state, so tests that change it set it back to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace bk;

namespace {

struct Ticker : Component {
  std::vector<double> marks;
  int steps = 0;
  Sequence waitThenMark(float s) {
    co_await Seconds(s);
    marks.push_back(Time::time());
  }
  Sequence forever() {
    while (true) {
      co_await NextFrame();
      ++steps;
    }
  }
  Sequence realtimeThenMark(float s) {
    co_await Realtime(s);
    marks.push_back(Time::unscaledTime());
  }
  // The flag is held by reference across the wait, so the caller's variable must outlive the
  // sequence.
  Sequence untilFlag(const bool& flag) {
    co_await Until([&flag] { return flag; });
    marks.push_back(Time::time());
  }
};

constexpr float kDt = 1 / 60.f;

void run(Runtime& rt, float seconds) {
  // The small slack keeps rounding in the summed t from adding a frame: 0.1 s is meant to be
  // exactly 6 frames.
  for (float t = 0; t < seconds - 1e-6f; t += kDt) rt.frame(kDt);
}

}  // namespace

TEST(SequenceTest, WaitsCountGameTimeAndTimeScaleStretchesThem) {
  Runtime rt;
  auto& t = rt.activeScene().createObject("t")->addComponent<Ticker>();
  t.startSequence(t.waitThenMark(0.5f));
  t.startSequence(t.realtimeThenMark(0.5f));
  Time::setTimeScale(0.5f);
  // At half speed 0.6 s of frames is only 0.3 s of game time, so just the realtime wait of 0.5 s
  // is over. The next 0.5 s brings game time to 0.55.
  run(rt, 0.6f);
  ASSERT_EQ(t.marks.size(), 1u) << "realtime wait is done, game-time wait is not";
  run(rt, 0.5f);
  ASSERT_EQ(t.marks.size(), 2u);
  EXPECT_NEAR(t.marks[1], 0.5, kDt + 1e-6);
  Time::setTimeScale(1);
}

TEST(SequenceTest, ManyInstancesRunAtOnceAndStopByHandle) {
  Runtime rt;
  auto& t = rt.activeScene().createObject("t")->addComponent<Ticker>();
  auto a = t.startSequence(t.waitThenMark(0.2f));
  t.startSequence(t.waitThenMark(0.2f));
  t.startSequence(t.waitThenMark(0.2f));
  // Stopped before any frame has run, so it never adds its mark and two remain.
  t.stopSequence(a);
  run(rt, 0.3f);
  EXPECT_EQ(t.marks.size(), 2u);
}

TEST(SequenceTest, SequencesEndWhenTheObjectIsDeactivatedOrDestroyed) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("t");
  auto& t = g->addComponent<Ticker>();
  t.startSequence(t.forever());
  t.startSequence(t.waitThenMark(0.1f));
  // Three frames: enough for the endless sequence to count, too few for the 0.1 s wait to finish.
  run(rt, 0.05f);
  int before = t.steps;
  EXPECT_GT(before, 0);
  g->setActive(false);  // as the pool does on return
  g->setActive(true);
  run(rt, 0.3f);
  // Switching the object on again does not revive its sequences; both ended when it was switched
  // off.
  EXPECT_EQ(t.steps, before);
  EXPECT_TRUE(t.marks.empty());
  EXPECT_EQ(rt.sequences().countOwnedBy(&t), 0);

  t.startSequence(t.forever());
  EXPECT_EQ(rt.sequences().count(), 1);
  GameObject::destroy(g);
  rt.frame(kDt);
  EXPECT_EQ(rt.sequences().count(), 0);
}

TEST(SequenceTest, InactiveObjectsCannotStartSequencesAndUntilPollsEachFrame) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("t");
  auto& t = g->addComponent<Ticker>();
  g->setActive(false);
  // The returned handle tests false when the start is refused.
  EXPECT_FALSE(t.startSequence(t.forever()));
  g->setActive(true);
  bool flag = false;
  t.startSequence(t.untilFlag(flag));
  run(rt, 0.1f);
  EXPECT_TRUE(t.marks.empty());
  flag = true;
  rt.frame(kDt);
  EXPECT_EQ(t.marks.size(), 1u);
}

TEST(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  struct SelfStop : Component {
    int after = 0;
    Sequence run() {
      co_await NextFrame();
      gameObject().setActive(false);
      ++after;  // still runs up to the next wait
      co_await NextFrame();
      ++after;
    }
  };
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("s");
  auto& s = g->addComponent<SelfStop>();
  s.startSequence(s.run());
  for (int i = 0; i < 5; ++i) rt.frame(kDt);
  // The second increment sits behind a wait that is never resumed, so the count stays at 1.
  EXPECT_EQ(s.after, 1);
}

TEST(SequenceTest, FixedStepIsTwoHundredthsOfGameTime) {
  struct Stepper : Component {
    int steps = 0;
    float dt = 0;
    void fixedUpdate() override {
      ++steps;
      dt = Time::deltaTime();
    }
  };
  Runtime rt;
  auto& s = rt.activeScene().createObject("s")->addComponent<Stepper>();
  // A frame of zero length starts the component without adding game time to the count.
  rt.frame(0);  // start
  for (int i = 0; i < 60; ++i) rt.frame(kDt);
  // One second divided by 0.02 is 50 steps. A difference of one is allowed because the summed
  // frame times may fall just short of a step.
  EXPECT_NEAR(s.steps, 50, 1);
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  Time::setTimeScale(0.5f);
  s.steps = 0;
  for (int i = 0; i < 60; ++i) rt.frame(kDt);
  // At half speed the same 60 frames hold 0.5 s of game time, hence 25 steps.
  EXPECT_NEAR(s.steps, 25, 1);
  Time::setTimeScale(1);
}

TEST(SequenceTest, AStoppedSequenceIsFreedWhileItsOwnerStillExists) {
  // A local of the sequence that touches its owner when it goes away, as guards do.
  struct Guarded : Component {
    int* released = nullptr;
    int alive = 1;
    struct Guard {
      Guarded* owner;
      // Reads the owner while the sequence is being freed, which is valid only as long as the
      // component still exists. Each freed sequence adds 1.
      ~Guard() { *owner->released += owner->alive; }
    };
    Sequence run() {
      Guard g{this};
      while (true) co_await NextFrame();
    }
  };
  // Declared outside the block so that it outlives the runtime, whose teardown still writes to it
  // through the guard.
  int released = 0;
  {
    Runtime rt;
    GameObject* g = rt.activeScene().createObject("g");
    auto& c = g->addComponent<Guarded>();
    c.released = &released;
    c.startSequence(c.run());
    rt.frame(1 / 60.f);
    g->setActive(false);
    EXPECT_EQ(released, 1) << "freed when its object left the scene, not later";
    g->setActive(true);
    c.startSequence(c.run());
    rt.frame(1 / 60.f);
  }  // the runtime goes with a sequence still running: freed before the objects
  EXPECT_EQ(released, 2);
}
