// Joints: building, disabling and enabling, world anchors that move, waiting for bodies.
#include "PhysicsTestSupport.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"

#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/FixedJoint2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/RelativeJoint2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/physics/TargetJoint2D.hpp"

namespace bk::test {
namespace {

TEST_F(PhysicsTest, HingeDisabledLetsGoAndEnabledHoldsAgain) {
  GameObject* bob = box("bob", {1, -2}, {0.5f, 0.5f}, &kDynamic);
  auto& rb = *bob->getComponent<Rigidbody2D>();
  auto& hinge = bob->addComponent<HingeJoint2D>();
  // The anchor is in the body's own space: with the bob unrotated at (1, -2), adding (-1, 2) gives
  // (0, 0). No connected body is set, so the other end is a point in the world.
  hinge.setAnchor({-1, 2});  // the pivot is at the world origin
  EXPECT_EQ(world.jointCount(), 1);
  EXPECT_EQ(hinge.connectedAnchor(), (Vec2{0, 0}));
  for (int i = 0; i < 100; ++i) {
    frames(1);
    // With the pivot at the origin, the position's length is the arm itself: sqrt(1 * 1 + 2 * 2),
    // about 2.236, whatever the angle of the swing.
    ASSERT_NEAR(rb.position().length(), std::sqrt(5.f), 0.02f) << "swings about the pivot, frame " << i;
  }

  hinge.setEnabled(false);
  // Read with no frame in between, so the joint has to go inside setEnabled, not at the next step.
  EXPECT_EQ(world.jointCount(), 0);
  EXPECT_EQ(hinge.joint(), nullptr);
  frames(40);
  EXPECT_GT(rb.position().length(), std::sqrt(5.f) + 1.f) << "no longer held to the pivot";

  hinge.setEnabled(true);  // anchors measured anew: it holds where it is
  EXPECT_EQ(world.jointCount(), 1);
  // Has to be read after enabling: the bob has flown for 40 frames, so the pivot is no longer the
  // origin. The local anchor is unchanged, which is why the arm is still sqrt(5).
  Vec2 pivot = hinge.connectedAnchor();
  for (int i = 0; i < 100; ++i) {
    frames(1);
    ASSERT_NEAR(Vec2::distance(rb.position(), pivot), std::sqrt(5.f), 0.05f) << "frame " << i;
  }
}

TEST_F(PhysicsTest, SpringWithAWorldAnchorDragsAPartAlong) {
  // Without gravity a spring of rest length 0 settles on its anchor instead of sagging below it.
  world.setGravity({0, 0});
  GameObject* part = box("part", {0, 0}, {0.5f, 0.5f}, &kDynamic);
  auto& rb = *part->getComponent<Rigidbody2D>();
  rb.setDrag(2);
  auto& spring = part->addComponent<SpringJoint2D>();
  spring.setDistance(0);
  spring.setFrequency(3);
  spring.setDampingRatio(1);
  for (int i = 0; i < 150; ++i) {
    // x is 5 from the first frame while y climbs 0.01 a frame up to 1.49; the part trails a moving
    // anchor a little, so y is matched more loosely below.
    spring.setConnectedAnchor({5, static_cast<float>(i) * 0.01f});  // the pointer moving
    frames(1);
  }
  EXPECT_NEAR(rb.position().x, 5, 0.2f);
  EXPECT_NEAR(rb.position().y, 1.5f, 0.3f);
  EXPECT_EQ(world.jointCount(), 1);
  EXPECT_EQ(world.bodyCount(), 2) << "the part and the anchor the spring hangs on";

  // A target joint does the same with its target.
  GameObject* other = box("other", {0, -5}, {0.5f, 0.5f}, &kDynamic);
  auto& target = other->addComponent<TargetJoint2D>();
  target.setTarget({-3, -5});
  frames(100);
  EXPECT_NEAR(other->getComponent<Rigidbody2D>()->position().x, -3, 0.05f);
}

TEST_F(PhysicsTest, SpringBetweenTwoHeldBodiesStandsDownUntilOneMovesAgain) {
  GameObject* torso = box("torso", {0, 0}, {1, 1}, &kDynamic);
  GameObject* foot = box("foot", {1, -2}, {0.5f, 0.5f}, &kDynamic);
  auto& spring = foot->addComponent<SpringJoint2D>();
  spring.setConnectedBody(torso->getComponent<Rigidbody2D>());
  spring.setFrequency(6);
  spring.setDampingRatio(0.6f);
  frames(10);
  auto& t = *torso->getComponent<Rigidbody2D>();
  auto& f = *foot->getComponent<Rigidbody2D>();
  t.setBodyType(BodyType::Kinematic);
  f.setBodyType(BodyType::Kinematic);
  // The joint goes as soon as the second end stops being dynamic, before another step could solve
  // it between two bodies of zero inverse mass.
  EXPECT_EQ(world.jointCount(), 0) << "nothing for it to move";
  frames(10);
  ASSERT_TRUE(std::isfinite(t.position().x) && std::isfinite(f.position().y)) << "held bodies stay finite";
  Vec2 held = f.position();
  f.setBodyType(BodyType::Dynamic);
  frames(1);
  EXPECT_EQ(world.jointCount(), 1);
  frames(60);
  // The torso is still kinematic, so only the foot can change this distance. Loose for 61 frames,
  // about 1.2 s, it would fall several metres, far beyond 0.3.
  EXPECT_NEAR(Vec2::distance(f.position(), t.position()), Vec2::distance(held, t.position()), 0.3f)
      << "the spring holds the foot again instead of letting it fall";
}

TEST_F(PhysicsTest, JointsBetweenBodiesWaitForTheConnectedBody) {
  world.setGravity({0, 0});
  GameObject* torso = box("torso", {0, 0}, {1, 1}, &kDynamic);
  GameObject* head = box("head", {0, 2}, {0.5f, 0.5f}, &kDynamic);
  auto& headBody = *head->getComponent<Rigidbody2D>();
  auto& weld = head->addComponent<FixedJoint2D>();
  weld.setConnectedBody(torso->getComponent<Rigidbody2D>());
  auto& rope = head->addComponent<DistanceJoint2D>();
  rope.setConnectedBody(torso->getComponent<Rigidbody2D>());
  rope.setMaxDistanceOnly(true);
  auto& motor = head->addComponent<RelativeJoint2D>();
  motor.setConnectedBody(torso->getComponent<Rigidbody2D>());
  EXPECT_EQ(world.jointCount(), 3);
  // Nobody set a length or an offset: both are measured from the poses, head at y = 2 and torso at
  // y = 0.
  EXPECT_NEAR(rope.distance(), 2, 1e-4f);
  EXPECT_NEAR(motor.linearOffset().y, 2, 1e-4f);

  auto& torsoBody = *torso->getComponent<Rigidbody2D>();
  torsoBody.setVelocity({2, 0});  // a push at one end sets the pair spinning as one piece
  frames(30);
  EXPECT_GT(std::fabs(torsoBody.rotation()), 10.f);
  EXPECT_NEAR(Mathf::deltaAngle(headBody.rotation(), torsoBody.rotation()), 0, 0.5f) << "welded";
  EXPECT_NEAR(Vec2::distance(headBody.position(), torsoBody.position()), 2, 0.02f);

  // All three joints are components of the head, yet losing the body at their other end removes
  // them at once.
  torso->setActive(false);  // back to the pool: its joints go with its body
  EXPECT_EQ(world.jointCount(), 0);
  frames(2);
  EXPECT_EQ(world.jointCount(), 0) << "waiting, not rebuilt against nothing";
  torso->setActive(true);
  frames(1);
  EXPECT_EQ(world.jointCount(), 3);

  GameObject::destroy(torso);
  // Destruction waits for the end of a frame, so the joints are counted only after stepping. The
  // head lives on, so its weld can still be asked and must report no body rather than a stale
  // pointer.
  frames(2);
  EXPECT_EQ(world.jointCount(), 0);
  EXPECT_EQ(weld.connectedBody(), nullptr);
}

}  // namespace
}  // namespace bk::test
