#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "engine/anim/BoneFollower.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

using namespace bk;

namespace {

struct BoneFollowerTest : ::testing::Test {
  Runtime rt;
  GameObject* bot = rt.activeScene().createObject("bot");
  SkeletonAnimation& skel = bot->addComponent<SkeletonAnimation>();
  GameObject* rider = rt.activeScene().createObject("rider");
  BoneFollower& follow = rider->addComponent<BoneFollower>();
  void SetUp() override {
    skel.setSkeletonData(test::skeletonFrom(test::kArmJson));
    follow.skeleton = &skel;
    follow.boneName = "b";
    rider->transform().setPosition({0, 0, 3});
  }
};

TEST_F(BoneFollowerTest, RidesOnTheBoneAfterScriptsHaveMovedItKeepingItsDepth) {
  bot->transform().setPosition({10, 0, 0});
  skel.onPoseApplied([this] { skel.findBone("b")->x = 4; });  // a script's write over the pose
  rt.frame(1.f / 60);
  // a at (1, 0) turned 90: b 4 along a's x is 4 up.
  Vec3 p = rider->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4f);
  EXPECT_NEAR(p.y, 4, 1e-4f);
  EXPECT_FLOAT_EQ(p.z, 3);
  // A point fixed to the bone: b is scaled 2 along its x, so 0.5 of it is 1 unit (up, on screen).
  follow.offset = {0.5f, 0};
  follow.follow();
  EXPECT_NEAR(rider->transform().position().y, 5, 1e-4f);
}

TEST_F(BoneFollowerTest, TakesTheBonesDirectionOnScreenEvenOnAMirroredSkeleton) {
  follow.followRotation = true;
  follow.rotationOffset = 10;
  follow.follow();
  EXPECT_NEAR(rider->transform().eulerAngles().z, 100, 1e-3f);  // b points up (90) plus 10
  bot->transform().setEulerAngles({0, 180, 0});                 // mirrored: b still points up
  follow.follow();
  EXPECT_NEAR(rider->transform().position().x, -1, 1e-4f);
  EXPECT_NEAR(rider->transform().eulerAngles().z, 100, 1e-3f);
  follow.boneName = "nothing";
  rider->transform().setPosition({7, 7, 0});
  follow.follow();
  EXPECT_FLOAT_EQ(rider->transform().position().x, 7);
}

}  // namespace
