#include <gtest/gtest.h>

#include "AnimTestSupport.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/anim/SkeletonPose.hpp"

using namespace bk;

namespace {

struct Sampled {
  SkeletonPose pose;
  const Animation* swing;
  Sampled() : pose(test::skeletonFrom(test::kArmJson)), swing(pose.data()->findAnimation("Swing")) {}
  void at(float t) {
    pose.setBonesToSetupPose();
    swing->apply(pose, t);
    pose.updateWorldTransforms();
  }
  Bone& bone(const char* n) { return *pose.findBone(n); }
};

TEST(SkeletonSampling, RotateTranslateScaleInterpolateFromTheSetupPose) {
  Sampled s;
  s.at(1);  // halfway through the linear keys
  EXPECT_FLOAT_EQ(s.bone("b").rotation, 45);
  EXPECT_FLOAT_EQ(s.bone("a").x, 1 + 2);  // setup x plus half the offset
  EXPECT_FLOAT_EQ(s.bone("a").y, -1);
  EXPECT_FLOAT_EQ(s.bone("b").scaleX, 2 * 2);  // setup scale times the keyed 2
  EXPECT_FLOAT_EQ(s.bone("b").scaleY, 0.75f);
  // Outside the keys the nearest key holds.
  s.at(5);
  EXPECT_FLOAT_EQ(s.bone("b").rotation, 90);
  EXPECT_FLOAT_EQ(s.bone("a").x, 5);
}

TEST(SkeletonSampling, SteppedKeyHoldsUntilTheNextKey) {
  Sampled s;
  s.at(0.999f);
  EXPECT_FLOAT_EQ(s.bone("c").rotation, 5 + 10);  // keys add to the setup rotation
  s.at(1);
  EXPECT_FLOAT_EQ(s.bone("c").rotation, 5 + 50);
}

TEST(SkeletonSampling, BezierCurvesSolveForTime) {
  // With x control points at 1/3 and 2/3 time runs linearly, so y is the plain cubic in t.
  struct Case {
    Curve c;
    float t, expected;
  } cases[] = {
      {Curve::bezier(1 / 3.f, 0, 2 / 3.f, 0), 0.5f, 0.125f},
      {Curve::bezier(1 / 3.f, 1, 2 / 3.f, 1), 0.5f, 0.875f},
      {Curve::bezier(1 / 3.f, 0, 2 / 3.f, 0), 0.25f, 0.015625f},
      {Curve::bezier(0, 0, 1, 1), 0.3f, 0.3f},          // the diagonal
      {Curve::bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},  // symmetric ease
  };
  for (const Case& k : cases) EXPECT_NEAR(k.c.apply(k.t), k.expected, 2e-3f) << "t=" << k.t;
  // Any curve, including ones whose time stalls at an end (slope 0), lands on its own points.
  auto axis = [](float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  for (Curve c : {Curve::bezier(1, 0, 1, 0), Curve::bezier(0, 1, 0, 1), Curve::bezier(0.9f, -0.5f, 0.1f, 1.5f)})
    for (float s = 0.05f; s < 1; s += 0.1f)
      EXPECT_NEAR(c.apply(axis(c.cx1, c.cx2, s)), axis(c.cy1, c.cy2, s), 2e-3f) << "s=" << s;
  // An ease-in stays below the diagonal and rises monotonically.
  Curve in = Curve::bezier(0.5f, 0, 1, 1);
  float prev = 0;
  for (float t = 0.05f; t < 1; t += 0.05f) {
    float y = in.apply(t);
    EXPECT_LT(y, t);
    EXPECT_GE(y, prev);
    prev = y;
  }
}

TEST(SkeletonSampling, BoneHierarchyWorldPositions) {
  Sampled s;
  s.pose.setBonesToSetupPose();
  s.pose.updateWorldTransforms();
  // a: at (1, 0), x axis pointing up. b: 2 along a's x -> (1, 2), scaled 2 along its x (up).
  // c: 1 along b's scaled x -> 2 further up.
  EXPECT_NEAR(s.bone("b").world.x, 1, 1e-5f);
  EXPECT_NEAR(s.bone("b").world.y, 2, 1e-5f);
  EXPECT_NEAR(s.bone("c").world.x, 1, 1e-5f);
  EXPECT_NEAR(s.bone("c").world.y, 4, 1e-5f);

  s.at(2);  // a moved to (5, -2); b turned 90 more (pointing left), scale x now 6
  EXPECT_NEAR(s.bone("b").world.x, 5, 1e-4f);
  EXPECT_NEAR(s.bone("b").world.y, 0, 1e-4f);
  EXPECT_NEAR(s.bone("c").world.x, 5 - 6, 1e-4f);
  EXPECT_NEAR(s.bone("c").world.y, 0, 1e-4f);
  // The on-demand chain agrees with the pass over all bones.
  BoneMatrix m = s.pose.computeBoneWorld(s.bone("c").index);
  EXPECT_NEAR(m.x, s.bone("c").world.x, 1e-5f);
  EXPECT_NEAR(m.y, s.bone("c").world.y, 1e-5f);

  // Region corners follow the bone: the box on b spans 1 x 0.5 centred 0.5 along b's x.
  Vec2 corners[4];
  s.pose.setBonesToSetupPose();
  s.pose.updateWorldTransforms();
  ASSERT_TRUE(s.pose.regionCorners(0, corners));
  // Bone b points up with x scale 2: bottom-left (0, -0.25) maps to (1 + 0.25, 2).
  EXPECT_NEAR(corners[0].x, 1.25f, 1e-5f);
  EXPECT_NEAR(corners[0].y, 2, 1e-5f);
  EXPECT_NEAR(corners[2].x, 0.75f, 1e-5f);  // top-right (1, 0.25) -> (0.75, 4)
  EXPECT_NEAR(corners[2].y, 4, 1e-5f);
}

TEST(SkeletonSampling, SlotAttachmentColourAndSkin) {
  Sampled s;
  EXPECT_EQ(s.pose.slots()[1].region, nullptr);  // tip starts empty
  EXPECT_FLOAT_EQ(s.pose.slots()[0].color.a, 128 / 255.f);
  s.at(0.25f);
  EXPECT_EQ(s.pose.slots()[1].region, nullptr);
  s.at(0.5f);
  ASSERT_NE(s.pose.slots()[1].region, nullptr);
  EXPECT_EQ(s.pose.slots()[1].region->sprite, "anim_demo/chest_light");
  s.at(1);
  EXPECT_NEAR(s.pose.slots()[0].color.r, 0.5f, 1e-6f);
  EXPECT_NEAR(s.pose.slots()[0].color.a, 0.5f, 1e-6f);

  // A named skin replaces what it has and falls back to the default skin for the rest.
  ASSERT_TRUE(s.pose.setSkin("big"));
  EXPECT_EQ(s.pose.slots()[0].region->sprite, "anim_demo/torso_red");
  EXPECT_EQ(s.pose.slots()[1].region->sprite, "anim_demo/chest_light");
  EXPECT_FALSE(s.pose.setSkin("missing"));
  EXPECT_EQ(s.pose.skin(), s.pose.data()->findSkin("big"));
  ASSERT_TRUE(s.pose.setSkin("default"));
  EXPECT_EQ(s.pose.slots()[0].region->sprite, "anim_demo/torso");

  EXPECT_TRUE(s.pose.setAttachment("box", ""));
  EXPECT_EQ(s.pose.slots()[0].region, nullptr);
  EXPECT_FALSE(s.pose.setAttachment("box", "dot"));  // dot belongs to another slot
  EXPECT_FALSE(s.pose.setAttachment("nope", "box"));
}

}  // namespace
