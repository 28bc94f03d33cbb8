/*
 * Records frames of a one-square scene and plays them back through a cover that the render system
 * draws instead of the live picture. Each recording step is rt.frame followed by rs.recordUndrawn
 * with a recorder attached, so no device is needed for it. The first test turns playback into
 * screenshots and probes pixels, while the others question the recorder about its limits, its
 * times and whether a frame can still be played.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/FrameRecorder.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace bk {
namespace {

using test::near;
using test::Png;
using test::str;

// An interface element: drawn live, never part of a recording.
struct InterfaceCorner : Drawable {
  void submit(RenderQueue& q) override {
    const Vec2 c[4] = {{0, 20}, {20, 20}, {20, 0}, {0, 0}};
    q.screenQuad(nullptr, c, nullptr, Color::rgb(0xFFFF00));
  }
};

// What a cover shows: one recorded frame.
struct RecordedFrame : Drawable {
  // Borrowed, and to be set before the cover is first submitted.
  const FrameRecorder* recorder = nullptr;
  int frame = 0;
  void submit(RenderQueue& q) override { recorder->replay(frame, q); }
};

class FrameRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useRenderFixtures();
    cam = rt.activeScene().createObject("camera");
    cam->addComponent<Camera>().orthographicSize = 2;  // 45 pixels per unit on 320x180
    red = rt.activeScene().createObject("red_square");
    red->addComponent<SpriteRenderer>().setSprite("red_square");
    dev = RenderDevice::createOffscreen(320, 180);
    ASSERT_TRUE(dev);
    dev->setClearColor(Color::rgb(0x203040));
  }
  // The request has to come before the render that fulfils it. A failed save is reported with
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  std::string shot(const std::string& name) {
    std::string path = test::tempPng("recorder_" + name);
    rs.requestScreenshot(path);
    rs.render(*dev);
    EXPECT_TRUE(rs.lastScreenshotSaved());
    return path;
  }

  // Members are destroyed in reverse order, so the device and the render system go before the
  // runtime whose scene owns both objects.
  Runtime rt;
  RenderSystem rs;
  GameObject* cam = nullptr;
  GameObject* red = nullptr;
  std::unique_ptr<RenderDevice> dev;
};

TEST_F(FrameRecorderTest, APlayedFrameShowsTheSceneAsItWasWithItsCameraAndWithoutTheInterface) {
  FrameRecorder rec;
  InterfaceCorner box;
  // The list of drawables keeps the address of this local, so the box is taken out again before
  // the test ends.
  RenderSystem::add(&box);
  rs.attachRecorder(&rec);
  rt.frame(1 / 60.f);
  rs.recordUndrawn();
  ASSERT_EQ(rec.frameCount(), 1);
  EXPECT_EQ(rec.frame(0).items(), 1) << "the screen quad stays out";
  rs.recordUndrawn();
  EXPECT_EQ(rec.frameCount(), 1) << "a second record in one frame keeps nothing";

  // The live scene moves on: the square leaves, the camera pans.
  red->transform().setPosition({5, 0, 0});
  // Relative to the panned camera the square is now 4 units to the right, or 180 pixels, which is
  // beyond the 160 pixels from the centre to the edge.
  cam->transform().setPosition({1, 0, 0});
  rt.frame(1 / 60.f);
  rs.attachRecorder(nullptr);
  Png live(shot("live"));
  ASSERT_TRUE(live.s);
  EXPECT_FALSE(near(live.at(160, 90), {255, 0, 0, 255})) << "the square is gone from the live picture";

  RecordedFrame play;
  play.recorder = &rec;
  rs.setCover(&play);
  Png replayed(shot("replayed"));
  ASSERT_TRUE(replayed.s);
  // Red at the exact centre proves that the recorded camera is used too: through the live camera,
  // panned by 1 unit, the recorded square would sit 45 pixels to the left.
  EXPECT_TRUE(near(replayed.at(160, 90), {255, 0, 0, 255})) << str(replayed.at(160, 90));
  EXPECT_TRUE(near(replayed.at(10, 10), {0x20, 0x30, 0x40, 255}))
      << "no interface under a cover: " << str(replayed.at(10, 10));
  RenderSystem::remove(&box);
}

// A quad takes 4 vertices, so 12 vertices hold three frames and run out before the limit of four
// frames does. Of the five recorded frames the first two are pushed out, and index 0 then means
// times[2].
TEST_F(FrameRecorderTest, TheRingPushesTheOldestFramesOutAndFindsFramesByTime) {
  // Room for three one-quad frames' vertices, and never more than four frames.
  FrameRecorder rec({.frames = 4, .items = 64, .vertices = 12, .indices = 64, .texts = 4, .textBytes = 16});
  for (int i = 0; i < 5; ++i) {
    rt.frame(0.1f);
    rs.recordUndrawn();
  }
  ASSERT_EQ(rec.frameCount(), 0) << "not attached";
  rs.attachRecorder(&rec);
  double times[5];
  for (int i = 0; i < 5; ++i) {
    rt.frame(0.1f);
    times[i] = Time::unscaledTime();
    rs.recordUndrawn();
  }
  ASSERT_EQ(rec.frameCount(), 3);
  EXPECT_DOUBLE_EQ(rec.frame(0).time, times[2]);
  EXPECT_DOUBLE_EQ(rec.frame(2).time, times[4]);
  // A lookup gives the last frame that is not later than the time asked for. Halfway between
  // times[3] and times[4] is therefore still index 1, a time before the oldest kept frame gives
  // -1, and a time past the end gives the newest.
  EXPECT_EQ(rec.frameAt(times[3] + 0.05), 1);
  EXPECT_EQ(rec.frameAt(times[2] - 0.01), -1);
  EXPECT_EQ(rec.frameAt(times[4] + 10), 2);

  // A frame larger than the whole store is left out and the kept ones stay.
  for (int i = 0; i < 3; ++i)
    rt.activeScene().createObject("more")->addComponent<SpriteRenderer>().setSprite("red_square");
  // With the three new squares a frame needs 4 quads, or 16 vertices, which 12 can never hold even
  // with the ring emptied.
  rt.frame(0.1f);
  rs.recordUndrawn();
  EXPECT_EQ(rec.tooLarge(), 1);
  EXPECT_EQ(rec.frameCount(), 3);
  EXPECT_DOUBLE_EQ(rec.frame(2).time, times[4]);
  rs.attachRecorder(nullptr);
}

// Recorded quads refer to places in the atlas, which mean nothing once it is packed anew. Replay
// must then refuse and leave the queue empty, rather than show whatever now lies at those places.
TEST_F(FrameRecorderTest, FramesRecordedBeforeTheAtlasIsPackedAgainAreNotPlayed) {
  FrameRecorder rec;
  rs.attachRecorder(&rec);
  rt.frame(1 / 60.f);
  rs.recordUndrawn();
  rs.attachRecorder(nullptr);
  ASSERT_TRUE(rec.playable(0));
  SpriteLibrary::reloadAll();  // packs every drawn picture again
  EXPECT_FALSE(rec.playable(0));
  RenderQueue q;
  EXPECT_FALSE(rec.replay(0, q));
  EXPECT_EQ(q.itemCount(), 0);
}

}  // namespace
}  // namespace bk
