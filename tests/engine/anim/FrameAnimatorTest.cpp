/*
 * Drives a FrameAnimator through a Runtime in fixed steps and checks the frames it shows, the
 * events it fires and the transforms its curves write. The fixture's tests record frame names
 * through a setter callback, while the last two tests let the names reach a SpriteRenderer. States
 * are built in code, parsed from inline JSON or loaded from a file. A call to play shows the first
 * frame at once, before the runtime ticks, so the expected lists include it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace bk;

namespace {

// Frames are named f0, f1 and so on, and the expected lists rely on that. One pass lasts count /
// fps: 4 frames at 10 per second take 0.4 s.
FrameState framesState(const char* name, int count, float fps, bool loop) {
  FrameState s;
  s.name = name;
  for (int i = 0; i < count; ++i) s.frames.push_back("f" + std::to_string(i));
  s.frameRate = fps;
  s.loop = loop;
  return s;
}

EventData event(const char* name, float time, int value = 0) {
  EventData e;
  e.name = name;
  e.time = time;
  e.intValue = value;
  return e;
}

// Members are initialised in the order declared, so rt has to come before obj, and obj before fa.
struct FrameAnimatorTest : ::testing::Test {
  Runtime rt;
  GameObject* obj = rt.activeScene().createObject("anim");
  FrameAnimator& fa = obj->addComponent<FrameAnimator>();
  std::vector<std::string> shown;
  void SetUp() override {
    // The setter runs when a frame is put up, not on every tick: the 16 ticks of the first test
    // give 9 names.
    fa.setSpriteSetter([this](const std::string& s) { shown.push_back(s); });
  }
  // Keep dt at 1/3 s or below; the runtime cuts longer frames to that, and n * dt would no longer
  // be the time played.
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
};

TEST_F(FrameAnimatorTest, FramesAdvanceAtTheirRateAndLoop) {
  fa.addState(framesState("Blink", 4, 10, true));
  fa.defaultState = "Blink";
  // The first tick starts the default state and its 0.05 s already counts; with 0.75 s in all, the
  // closing f0 would be missing.
  frames(16, 0.05f);  // 0.8 s: two passes, then the first frame again
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3", "f0"}));
  EXPECT_TRUE(fa.isPlaying("Blink"));

  shown.clear();
  fa.speed = 2;
  // Playing the state that is already running restarts it and shows f0 again. At speed 2 the two
  // ticks cover 0.2 s of the state, which is two frames further.
  ASSERT_TRUE(fa.play("Blink"));
  frames(2, 0.05f);
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(FrameAnimatorTest, OnceStateHoldsItsLastFrameAndEndsOnce) {
  fa.addState(framesState("Pop", 3, 10, false));
  fa.addState(framesState("Spin", 2, 10, true));
  std::vector<std::string> ended;
  fa.onStateEnd([&](const std::string& s) { ended.push_back(s); });
  ASSERT_TRUE(fa.play("Pop"));
  // Pop lasts 0.3 s, so it is still running at 0.15 s and well past its end after ten more ticks.
  // It then stays the current state although it no longer plays.
  frames(3, 0.05f);
  EXPECT_TRUE(fa.isPlaying("Pop"));
  frames(10, 0.05f);
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Pop"}));
  EXPECT_FALSE(fa.isPlaying("Pop"));
  EXPECT_EQ(fa.currentState(), "Pop");
  nlohmann::json snap;
  ASSERT_TRUE(fa.snapshot(snap));
  EXPECT_EQ(snap["state"], "Pop");
  EXPECT_EQ(snap["playing"], false);

  ASSERT_TRUE(fa.play("Spin"));
  frames(20, 0.05f);
  EXPECT_TRUE(fa.isPlaying("Spin"));
  EXPECT_FALSE(fa.isPlaying("Pop"));
  EXPECT_EQ(ended.size(), 1u);  // a looped state never ends
  // A failed play leaves the running state alone.
  EXPECT_FALSE(fa.play("Nope"));
  EXPECT_EQ(fa.currentState(), "Spin");
}

TEST_F(FrameAnimatorTest, ClipEventsFireOncePerPass) {
  FrameState s;
  s.name = "Stomp";
  s.length = 1;
  s.events = {event("Start", 0), event("XuongDat", 0.5f, 4), event("End", 1)};
  fa.addState(s);
  // s is reused for the second state; the counts below show that Stomp still loops after this
  // change.
  s.name = "StompOnce";
  s.loop = false;
  fa.addState(s);
  int start = 0, land = 0, end = 0;
  fa.addEventHandler("Start", [&] { ++start; });
  fa.addEventHandler("XuongDat", [&](const EventData& e) { land += e.intValue; });
  fa.addEventHandler("End", [&] { ++end; });

  ASSERT_TRUE(fa.play("Stomp"));
  // Steps of 0.25 are exact in binary, so ticks land right on the event times. Landing on 3 s ends
  // the third pass and begins the fourth, hence one more Start than End.
  frames(12, 0.25f);  // 3 s: passes start at 0, 1, 2 and 3
  EXPECT_EQ(start, 4);
  EXPECT_EQ(land, 3 * 4);
  EXPECT_EQ(end, 3);

  start = land = end = 0;
  ASSERT_TRUE(fa.play("StompOnce"));
  frames(20, 0.25f);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(land, 4);
  EXPECT_EQ(end, 1);

  // An event nobody handles is reported once.
  FrameState lonely;
  lonely.name = "Lonely";
  lonely.length = 0.5f;
  lonely.events = {event("Nobody", 0.25f)};
  fa.addState(lonely);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(fa.play("Lonely"));
  // These 2 s make four passes of the looped 0.5 s state, so the event comes up four times for one
  // line of output.
  frames(8, 0.25f);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("no handler for event \"Nobody\""), std::string::npos) << err;
}

// Writes the backdrop's position every frame, as a script would.
struct Pusher : Component {
  // Must be set before the first frame, because update uses it unchecked.
  Transform* target = nullptr;
  void update() override { target->setLocalPosition({5, 5, 3}); }
};

// The pusher writes (5, 5, 3) in every update, so the expected positions appear only if the curves
// are applied after it.
TEST_F(FrameAnimatorTest, CurvesOverrideScriptsWhileEnabled) {
  const char* json = R"({
    "states": {
      "Shake": {"loop": false, "curves": [
        {"target": "Backdrop", "property": "position", "relative": true,
         "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0.4, -0.2]}, {"time": 1, "value": [0, 0]}]},
        {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
        {"property": "scale", "keys": [{"time": 0, "value": 1, "curve": "stepped"}, {"time": 1, "value": 2, "curve": "stepped"}, {"time": 2, "value": 3}]}
      ]}
    }
  })";
  std::string err;
  auto data = FrameAnimatorData::parse(nlohmann::json::parse(json), "inline.json", &err);
  ASSERT_NE(data, nullptr) << err;
  fa.addState(data->states[0]);
  GameObject* backdrop = rt.activeScene().createObject("Backdrop", &obj->transform());
  backdrop->transform().setLocalPosition({1, 2, 3});
  // The x angle and the z scale get unusual values here so that the checks below can tell whether
  // parts without keys are kept.
  obj->transform().setLocalEulerAngles({10, 0, 0});
  obj->transform().setLocalScale({1, 1, 4});
  rt.activeScene().createObject("pusher")->addComponent<Pusher>().target = &backdrop->transform();

  ASSERT_TRUE(fa.play("Shake"));  // rest position (1, 2, 3) is taken now
  // At 0.25 s the offset is half of (0.4, -0.2), which takes the rest position to (1.2, 1.9); the
  // rotation is a quarter of 90.
  frames(2, 0.125f);              // halfway to the first key
  Vec3 p = backdrop->transform().localPosition();
  EXPECT_NEAR(p.x, 1.2f, 1e-5f);
  EXPECT_NEAR(p.y, 1.9f, 1e-5f);
  EXPECT_NEAR(p.z, 3, 1e-5f);
  EXPECT_NEAR(obj->transform().localEulerAngles().z, 22.5f, 1e-4f);
  EXPECT_NEAR(obj->transform().localEulerAngles().x, 10, 1e-4f);  // only z is keyed
  EXPECT_NEAR(obj->transform().localScale().x, 1, 1e-5f);         // stepped: holds 1 until 1 s
  // Now at 1.25 s, where the stepped key of 2 holds until 2 s. A single scale value drives x and
  // y, and z keeps its 4.
  frames(8, 0.125f);
  EXPECT_NEAR(obj->transform().localScale().y, 2, 1e-5f);
  EXPECT_NEAR(obj->transform().localScale().z, 4, 1e-5f);

  // This reaches 2.75 s. The position curve ended at 1 s with offset zero, so the backdrop rests
  // at (1, 2) and not at the pusher's (5, 5).
  frames(12, 0.125f);  // past the end: the last values hold against the script
  EXPECT_FALSE(fa.isPlaying());
  p = backdrop->transform().localPosition();
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 2, 1e-5f);
  EXPECT_NEAR(obj->transform().localScale().x, 3, 1e-5f);

  fa.setEnabled(false);  // the script has the backdrop again
  frames(1, 0.125f);
  EXPECT_EQ(backdrop->transform().localPosition(), Vec3(5, 5, 3));
}

// No setter is installed, so the names go to the renderer on the same object. At 4 frames per
// second one tick of 0.25 s is exactly one frame.
TEST(FrameAnimatorSprites, FramesGoToTheSpriteRenderer) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("eyes");
  auto& sr = g->addComponent<SpriteRenderer>();
  auto& fa = g->addComponent<FrameAnimator>();
  FrameState s;
  s.name = "Blink";
  s.frames = {"anim_demo/eyes_open", "anim_demo/eyes_closed"};
  s.frameRate = 4;
  fa.addState(s);
  ASSERT_TRUE(fa.play("Blink"));
  ASSERT_NE(sr.sprite, nullptr);
  EXPECT_EQ(sr.sprite->name, "anim_demo/eyes_open");
  rt.frame(0.25f);
  EXPECT_EQ(sr.sprite->name, "anim_demo/eyes_closed");
}

TEST(FrameAnimatorFile, TheExampleFileLoadsAndStartsItsDefaultState) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("eyes");
  auto& sr = g->addComponent<SpriteRenderer>();
  auto& fa = g->addComponent<FrameAnimator>();
  // Loading only brings in the states; the default one begins with the first runtime frame.
  ASSERT_TRUE(fa.load("anim/demo_shake"));
  ASSERT_NE(fa.findState("Shake"), nullptr);
  ASSERT_NE(fa.findState("Wobble"), nullptr);
  rt.frame(1 / 60.f);  // start() plays the default state
  EXPECT_TRUE(fa.isPlaying("Blink"));
  ASSERT_NE(sr.sprite, nullptr);
  EXPECT_EQ(sr.sprite->name, "anim_demo/eyes_open");
}

}  // namespace
