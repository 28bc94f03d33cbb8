#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AnimTestSupport.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonGraphic.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"

using namespace bk;

namespace {

// Frames of at most 1/3 s: longer ones are cut to that by the runtime.
struct SkeletonAnimationTest : ::testing::Test {
  Runtime rt;
  RenderSystem render;
  GameObject* obj = rt.activeScene().createObject("bot");
  SkeletonAnimation& skel = obj->addComponent<SkeletonAnimation>();
  void SetUp() override { skel.setSkeletonData(test::skeletonFrom(test::kArmJson)); }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
};

TEST_F(SkeletonAnimationTest, SetIfChangedKeepsTheCurrentAnimationRunning) {
  ASSERT_TRUE(skel.setAnimation(0, "Swing", true));
  frames(2, 0.25f);
  EXPECT_FLOAT_EQ(skel.animationTime(), 0.5f);

  EXPECT_FALSE(skel.setAnimationIfChanged("Swing", true));
  EXPECT_FLOAT_EQ(skel.animationTime(), 0.5f);
  EXPECT_FLOAT_EQ(skel.findBone("b")->rotation, 22.5f);  // still posed at 0.5 s
  EXPECT_EQ(skel.currentAnimation(), "Swing");

  EXPECT_TRUE(skel.setAnimationIfChanged("Still", false));
  EXPECT_EQ(skel.currentAnimation(), "Still");
  EXPECT_FLOAT_EQ(skel.findBone("b")->rotation, 0);  // the new one poses at once

  frames(1, 0.25f);
  ASSERT_TRUE(skel.setAnimation(0, "Still", false));  // the plain form restarts
  EXPECT_FLOAT_EQ(skel.animationTime(), 0);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(skel.setAnimation(1, "Swing", true));
  EXPECT_FALSE(skel.setAnimation(0, "Nope", true));
  EXPECT_FALSE(skel.setAnimation(0, "Nope", true));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("only track 0"), std::string::npos) << err;
  EXPECT_NE(err.find("no animation \"Nope\" in inline.json"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(skel.currentAnimation(), "Still");

  nlohmann::json snap;
  ASSERT_TRUE(skel.snapshot(snap));
  EXPECT_EQ(snap["skeleton"], "inline.json");
  EXPECT_EQ(snap["animation"], "Still");
  EXPECT_EQ(snap["loop"], false);
  EXPECT_EQ(snap["skin"], "default");
}

TEST_F(SkeletonAnimationTest, EventsAndCompletionFollowGameTime) {
  std::vector<std::string> log;
  skel.onEvent([&](const std::string& name, const EventData& e) {
    log.push_back(name + ":" + std::to_string(e.intValue) + ":" + e.stringValue);
    EXPECT_FLOAT_EQ(e.floatValue, 2.5f);
  });
  skel.onComplete([&](const std::string& anim) { log.push_back("done:" + anim); });
  skel.timeScale = 2;
  ASSERT_TRUE(skel.setAnimation(0, "Swing", false));
  frames(1, 0.25f);
  EXPECT_TRUE(log.empty());
  frames(1, 0.25f);  // 2 x 0.5 s of game time: exactly on the event
  EXPECT_EQ(log, (std::vector<std::string>{"Mid:7:half"}));
  Time::setTimeScale(0.5f);  // game time slows the skeleton too
  frames(3, 0.25f);
  EXPECT_FALSE(skel.isComplete());
  frames(1, 0.25f);
  EXPECT_TRUE(skel.isComplete());
  EXPECT_EQ(log, (std::vector<std::string>{"Mid:7:half", "done:Swing"}));
  frames(4, 0.25f);
  EXPECT_EQ(log.size(), 2u);
  Time::setTimeScale(1);

  // Looped: the event and the completion come once per pass.
  log.clear();
  skel.timeScale = 1;
  ASSERT_TRUE(skel.setAnimation(0, "Swing", true));
  frames(24, 0.25f);  // three passes of 2 s
  EXPECT_EQ(log, (std::vector<std::string>{"Mid:7:half", "done:Swing", "Mid:7:half", "done:Swing", "Mid:7:half",
                                           "done:Swing"}));
}

TEST_F(SkeletonAnimationTest, BoneWritesGoAfterThePoseAndBeforeWorldMatrices) {
  obj->transform().setPosition({10, 5, 0});
  ASSERT_TRUE(skel.setAnimation(0, "Swing", true));
  Bone* c = skel.findBone("c");
  ASSERT_NE(c, nullptr);

  // A write before the frame is replaced by the pose: bones are posed afresh every frame.
  skel.findBone("b")->rotation = 30;
  frames(2, 0.25f);
  EXPECT_FLOAT_EQ(skel.findBone("b")->rotation, 22.5f);

  // A write in the pose callback sticks for this frame and moves the bone's world position.
  skel.onPoseApplied([&] { c->x = 3; });
  frames(2, 0.25f);
  EXPECT_FLOAT_EQ(c->x, 3);
  BoneMatrix b = skel.pose().computeBoneWorld(skel.findBone("b")->index);
  Vec2 expected = b.apply({3, 0});
  Vec3 world = skel.boneWorldPosition("c");
  EXPECT_NEAR(world.x, 10 + expected.x, 1e-4f);
  EXPECT_NEAR(world.y, 5 + expected.y, 1e-4f);

  // And the drawn pictures see it: the tip's dot is centred on c.
  render.collect();
  const RenderQueue& q = render.queue();
  ASSERT_EQ(q.items().size(), 2u);
  const RenderQueue::Item& dot = q.items()[1];
  Vec2 centre;
  for (uint32_t i = 0; i < 4; ++i) centre += q.vertices()[dot.firstVertex + i].pos * 0.25f;
  EXPECT_NEAR(centre.x, world.x, 1e-4f);
  EXPECT_NEAR(centre.y, world.y, 1e-4f);
}

TEST_F(SkeletonAnimationTest, BonePositionsGoThroughTheObjectTransform) {
  obj->transform().setPosition({10, 5, 0});
  obj->transform().setLocalScale({2, 2, 1});
  // Setup pose: b sits at skeleton (1, 2).
  Vec3 p = skel.boneWorldPosition("b");
  EXPECT_NEAR(p.x, 12, 1e-5f);
  EXPECT_NEAR(p.y, 9, 1e-5f);
  obj->transform().setLocalEulerAngles({0, 180, 0});  // mirrored
  p = skel.boneWorldPosition("b");
  EXPECT_NEAR(p.x, 8, 1e-4f);
  EXPECT_NEAR(p.y, 9, 1e-4f);
  Vec2 back = skel.worldToSkeleton(p);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 2, 1e-4f);
  // An unknown bone answers with the object's own position.
  EXPECT_EQ(skel.boneWorldPosition("nope"), obj->transform().position());
}

TEST_F(SkeletonAnimationTest, DrawsVisibleSlotsInOrderWithTint) {
  skel.sortingLayer = 3;
  skel.sortingOrder = 7;
  skel.color = Color(0.5f, 1, 1, 0.5f);
  obj->transform().setPosition({-4, 0, 0});
  ASSERT_TRUE(skel.setAnimation(0, "Still", true));
  ASSERT_TRUE(skel.setAttachment("tip", "dot"));
  render.collect();
  const RenderQueue& q = render.queue();
  ASSERT_EQ(q.items().size(), 2u);
  EXPECT_LT(q.items()[0].seq, q.items()[1].seq);  // box first, then the tip
  EXPECT_EQ(q.items()[0].sortingLayer, 3);
  EXPECT_EQ(q.items()[0].order, 7);
  EXPECT_FALSE(q.items()[0].screen);
  // The box: slot colour (1, 0, 0, 0.5) times the tint.
  const RenderQueue::Vertex& v0 = q.vertices()[q.items()[0].firstVertex];
  EXPECT_NEAR(v0.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(v0.color.g, 0, 1e-5f);
  EXPECT_NEAR(v0.color.a, 0.5f * 128 / 255.f, 1e-5f);
  // Bottom-left corner: skeleton (1.25, 2) moved by the object.
  EXPECT_NEAR(v0.pos.x, -4 + 1.25f, 1e-5f);
  EXPECT_NEAR(v0.pos.y, 2, 1e-5f);

  ASSERT_TRUE(skel.setAttachment("box", ""));
  render.collect();
  EXPECT_EQ(render.queue().items().size(), 1u);
  skel.setEnabled(false);
  render.collect();
  EXPECT_EQ(render.queue().items().size(), 0u);
}

TEST_F(SkeletonAnimationTest, AttachmentsSetByTheGameSurviveAnimationsThatDoNotKeyThem) {
  ASSERT_TRUE(skel.setAnimation(0, "Swing", true));
  frames(4, 0.25f);  // Swing shows the tip's dot from 0.5 s and darkens the box
  ASSERT_NE(skel.pose().slots()[1].region, nullptr);
  ASSERT_TRUE(skel.setSkin("big"));
  ASSERT_TRUE(skel.setAnimation(0, "Still", true));
  // Swing's keyed slots are back to their setup values; the skin stays.
  EXPECT_EQ(skel.pose().slots()[1].region, nullptr);
  EXPECT_FLOAT_EQ(skel.pose().slots()[0].color.r, 1);
  EXPECT_EQ(skel.pose().slots()[0].region->sprite, "anim_demo/torso_red");
  ASSERT_TRUE(skel.setAttachment("tip", "dot"));
  frames(6, 0.25f);
  EXPECT_NE(skel.pose().slots()[1].region, nullptr);
}

TEST(SkeletonGraphic, PlacedOnTheCanvasByItsTransform) {
  Runtime rt;
  RenderSystem render;
  Screen::setSize(960, 540);  // half the reference height: a canvas unit is half a pixel
  GameObject* g = rt.activeScene().createObject("ui");
  auto& sg = g->addComponent<SkeletonGraphic>();
  sg.setSkeletonData(test::skeletonFrom(test::kArmJson));
  g->transform().setPosition({800, 600, 0});
  // Bone b at skeleton (1, 2): 100 canvas units each, y turned down.
  Vec3 c = sg.boneWorldPosition("b");
  EXPECT_NEAR(c.x, 900, 1e-3f);
  EXPECT_NEAR(c.y, 400, 1e-3f);
  Vec2 px = sg.toScreen(c);
  EXPECT_NEAR(px.x, 450, 1e-3f);
  EXPECT_NEAR(px.y, 200, 1e-3f);

  render.collect();
  const RenderQueue& q = render.queue();
  ASSERT_EQ(q.items().size(), 1u);
  EXPECT_TRUE(q.items()[0].screen);
  // Bottom-left of the box (skeleton (1.25, 2)) is lower on screen than its top-right (0.75, 4).
  const auto& v = q.vertices();
  uint32_t f = q.items()[0].firstVertex;
  EXPECT_NEAR(v[f].pos.x, (800 + 125) * 0.5f, 1e-3f);
  EXPECT_NEAR(v[f].pos.y, (600 - 200) * 0.5f, 1e-3f);
  EXPECT_GT(v[f].pos.y, v[f + 2].pos.y);

  sg.canvasToScreen = [](Vec3 p) { return Vec2{p.x + 1, p.y + 2}; };
  EXPECT_EQ(sg.toScreen({3, 4, 0}), Vec2(4, 6));
  Screen::setSize(1280, 720);
}

TEST(SkeletonAnimationFailure, ABrokenSkeletonShowsNothingAndTheGameGoesOn) {
  Runtime rt;
  RenderSystem render;
  GameObject* g = rt.activeScene().createObject("ghost");
  auto& skel = g->addComponent<SkeletonAnimation>();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(skel.setSkeleton("anim/no_such_skeleton"));
  EXPECT_FALSE(g->addComponent<SkeletonAnimation>().setSkeleton("anim/no_such_skeleton"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("anim/no_such_skeleton.json"), std::string::npos) << err;
  EXPECT_FALSE(skel.setAnimation(0, "Idle", true));
  EXPECT_EQ(skel.findBone("root"), nullptr);
  EXPECT_EQ(skel.boneWorldPosition("root"), g->transform().position());
  for (int i = 0; i < 3; ++i) rt.frame(1 / 60.f);
  render.collect();
  EXPECT_EQ(render.queue().items().size(), 0u);
}

TEST(DemoBot, LoadsAndWavesWithAPing) {
  auto d = SkeletonLoader::load("anim/demo_bot");
  ASSERT_NE(d, nullptr);
  EXPECT_GE(d->bones.size(), 8u);
  EXPECT_LE(d->bones.size(), 20u);
  ASSERT_NE(d->findAnimation("Idle"), nullptr);
  const Animation* wave = d->findAnimation("Wave");
  ASSERT_NE(wave, nullptr);
  ASSERT_EQ(wave->events.size(), 1u);
  EXPECT_EQ(wave->events[0].name, "Ping");
  for (const Skin& skin : d->skins)
    for (const auto& slot : skin.slots)
      for (const auto& [id, region] : slot)
        EXPECT_TRUE(std::filesystem::exists(Resources::path("sprites/" + region.sprite + ".svg"))) << region.sprite;

  Runtime rt;
  RenderSystem render;
  GameObject* g = rt.activeScene().createObject("bot");
  auto& skel = g->addComponent<SkeletonAnimation>();
  ASSERT_TRUE(skel.setSkeleton("anim/demo_bot"));
  int pings = 0;
  skel.onEvent([&](const std::string& name, const EventData&) { pings += name == "Ping"; });
  ASSERT_TRUE(skel.setAnimation(0, "Wave", true));
  for (int i = 0; i < 3 * 96; ++i) rt.frame(1 / 60.f);  // three passes of 1.6 s
  EXPECT_EQ(pings, 3);
  render.collect();
  EXPECT_EQ(render.queue().items().size(), d->slots.size());
}

}  // namespace
