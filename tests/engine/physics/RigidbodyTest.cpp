// Bodies and transforms: the step, units, teleports, parents, constraints, mass and forces.
#include "PhysicsTestSupport.hpp"

#include <cmath>

#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"

namespace bk::test {
namespace {

// The angle at which the object's right axis appears in the xy plane. For a mirrored object this
// is not the z Euler angle: a half turn about y points right to {-1, 0, 0}, which gives 180 here.
float projectedAngle(const Transform& t) {
  Vec3 r = t.right();
  return Mathf::atan2Deg(r.y, r.x);
}

TEST_F(PhysicsTest, StepsEveryFiftiethSecondWithAnglesInDegrees) {
  world.setGravity({0, 0});
  GameObject* g = box("spinner", {0, 0}, {1, 1}, &kDynamic);
  g->transform().setPosition({0, 0, 3});
  auto& rb = *g->getComponent<Rigidbody2D>();
  // Without drag the turning rate stays constant, so the angle can be worked out as rate times
  // time.
  rb.setAngularDrag(0);
  rb.setAngularVelocity(90);
  rb.setVelocity({1, 0});
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

  // 50 steps of 0.02 s at 90 degrees and 1 unit per second give 90 degrees and x = 1.
  frames(50);  // one second
  EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(rb.rotation(), 90, 0.01f);
  EXPECT_NEAR(g->transform().eulerAngles().z, 90, 0.01f);
  EXPECT_NEAR(g->transform().position().x, 1, 1e-4f);
  EXPECT_EQ(g->transform().position().z, 3) << "the physics keeps z";

  // 0.1 s adds five steps of 0.02 s: x grows by 0.1 and the angle by 9, to 99.
  rt.frame(0.1f);  // a long frame runs five steps
  EXPECT_NEAR(g->transform().position().x, 1.1f, 1e-4f);
  EXPECT_NEAR(g->transform().eulerAngles().z, 99, 0.01f);

  // Mirrored by a half turn about y, the picture turns the same way as the body.
  GameObject* m = box("mirrored", {5, 0}, {1, 0.2f}, &kDynamic);
  m->transform().setEulerAngles({0, 180, 0});
  auto& mrb = *m->getComponent<Rigidbody2D>();
  mrb.setAngularDrag(0);
  frames(1);
  // Compared through deltaAngle because 180 and -180 are the same direction.
  EXPECT_NEAR(Mathf::deltaAngle(mrb.rotation(), 180), 0, 0.01f);
  mrb.setAngularVelocity(90);
  // 25 steps are half a second, which adds 45 degrees to the 180 the body started with.
  frames(25);
  EXPECT_NEAR(Mathf::deltaAngle(projectedAngle(m->transform()), mrb.rotation()), 0, 0.05f);
  EXPECT_NEAR(Mathf::deltaAngle(mrb.rotation(), 225), 0, 0.05f);
  // The box is only 0.2 thick, so a point 0.45 along its right axis lies on it only if shape and
  // picture have the same angle.
  Vec3 tip = m->transform().position() + m->transform().right() * 0.45f;
  EXPECT_EQ(world.overlapPoint(tip.xy()), m->getComponent<Collider2D>()) << "the shape turned with it";
}

TEST_F(PhysicsTest, ScriptMovesTeleportBodiesAndKinematicChildrenFollowTheirParent) {
  GameObject* b = ball("ball", {0, 5}, 0.5f);
  auto& rb = *b->getComponent<Rigidbody2D>();
  frames(10);
  float fall = rb.velocity().y;
  b->transform().setPosition({10, 5, 0});
  // Moves the bodies to their transforms now, without a step, so the query below sees the new
  // place.
  world.syncTransforms();
  EXPECT_EQ(world.overlapPoint({10, 5}), b->getComponent<Collider2D>()) << "queries see a synced move";
  frames(1);
  EXPECT_NEAR(rb.position().x, 10, 1e-4f);
  // The step first adds gravity to the speed and then moves by the new speed. The speed from
  // before the teleport is still in the sum, so the move must not reset it.
  EXPECT_NEAR(rb.position().y, 5 + (fall - 9.81f * 0.02f) * 0.02f, 1e-3f) << "teleported, still falling";

  GameObject* parent = object("parent", {0, 0});
  GameObject* kid = object("kid", {1, 0}, &parent->transform());
  auto& krb = kid->addComponent<Rigidbody2D>();
  krb.setBodyType(BodyType::Kinematic);
  kid->addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
  frames(1);
  // The kid has no move of its own: its local place {1, 0} lands at {6, 5}, and after the parent's
  // quarter turn at {5, 6}.
  parent->transform().setPosition({5, 5, 0});
  frames(1);
  EXPECT_NEAR(krb.position().x, 6, 1e-4f);
  EXPECT_NEAR(krb.position().y, 5, 1e-4f);
  parent->transform().setEulerAngles({0, 0, 90});
  frames(1);
  EXPECT_NEAR(krb.position().x, 5, 1e-4f);
  EXPECT_NEAR(krb.position().y, 6, 1e-4f);
  EXPECT_NEAR(Mathf::deltaAngle(krb.rotation(), 90), 0, 1e-3f);

  // A falling dynamic parent carries a kinematic child (a dart stuck in a limb) in the same step;
  // a dynamic child keeps its own motion.
  GameObject* limb = ball("limb", {20, 10}, 0.5f);
  auto& limbBody = *limb->getComponent<Rigidbody2D>();
  limbBody.setVelocity({3, 0});
  limbBody.setAngularVelocity(45);
  GameObject* dart = object("dart", {21, 10}, &limb->transform());
  auto& dartBody = dart->addComponent<Rigidbody2D>();
  dartBody.setBodyType(BodyType::Kinematic);
  dart->addComponent<BoxCollider2D>().setSize({0.2f, 0.2f});
  GameObject* free = ball("free", {20, 14}, 0.3f);
  // Parented only after it was placed, while its own dynamic body stays in charge of its motion.
  free->transform().setParent(&limb->transform());
  auto& freeBody = *free->getComponent<Rigidbody2D>();
  for (int i = 0; i < 30; ++i) {
    frames(1);
    // The dart's local place is {1, 0}, so it must stay one unit along the limb's turned x axis.
    // Checking each frame would catch a dart that lags one step behind.
    Vec2 expected = limbBody.position() + Mathf::rotate({1, 0}, limbBody.rotation());
    ASSERT_NEAR(dartBody.position().x, expected.x, 1e-3f) << "frame " << i;
    ASSERT_NEAR(dartBody.position().y, expected.y, 1e-3f) << "frame " << i;
  }
  // The limb drifts about 3 * 0.6 = 1.8 sideways in these 30 frames; the ball must not pick up any
  // of it. Its transform must still agree with its body although the parent keeps moving.
  EXPECT_NEAR(freeBody.position().x, 20, 1e-3f) << "not dragged sideways by its parent";
  EXPECT_NEAR(free->transform().position().x, freeBody.position().x, 1e-3f);
  EXPECT_NEAR(free->transform().position().y, freeBody.position().y, 1e-3f);
  EXPECT_NEAR(Mathf::deltaAngle(free->transform().eulerAngles().z, freeBody.rotation()), 0, 0.01f);
}

TEST_F(PhysicsTest, FrozenAxesHoldAgainstGravityAndHits) {
  GameObject* slider = box("slider", {0, 2}, {2, 0.5f}, &kDynamic);
  auto& rb = *slider->getComponent<Rigidbody2D>();
  rb.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb.setVelocity({1, 0});
  GameObject* hammer = ball("hammer", {0.5f, 4}, 0.3f);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    // Exact equality on purpose: a frozen axis may not creep even by a rounding error.
    ASSERT_EQ(rb.position().y, 2.f) << "frame " << i;
    ASSERT_EQ(rb.velocity().y, 0.f);
  }
  EXPECT_GT(rb.position().x, 0.5f) << "x is free";
  // The slider's top is at 2 + 0.25 = 2.25, so a hammer that had pushed through would be lower
  // than this.
  EXPECT_GT(hammer->transform().position().y, 2.4f) << "the hammer rests on the slider";
  EXPECT_NEAR(slider->transform().eulerAngles().z, 0, 1e-3f);

  GameObject* post = box("post", {5, 2}, {0.5f, 0.5f}, &kDynamic);
  auto& prb = *post->getComponent<Rigidbody2D>();
  prb.setConstraints(RigidbodyConstraints::FreezeAll);
  // Falls off centre, so the hit would also turn the post if its rotation were free.
  ball("rock", {5.2f, 4}, 0.3f);
  frames(60);
  EXPECT_EQ(prb.position().x, 5.f);
  EXPECT_EQ(prb.position().y, 2.f);
  EXPECT_EQ(prb.rotation(), 0.f);
  // A teleport moves what is frozen.
  post->transform().setPosition({6, 3, 0});
  // Several frames, to see that the freeze now holds the new place and does not pull the post
  // back.
  frames(5);
  EXPECT_EQ(prb.position().x, 6.f);
  EXPECT_EQ(prb.position().y, 3.f);
}

TEST_F(PhysicsTest, MassIsSetOnTheBodyAndForcesLastOneStep) {
  world.setGravity({0, 0});
  GameObject* g = box("crate", {0, 0}, {4, 4}, &kDynamic);
  auto& rb = *g->getComponent<Rigidbody2D>();
  rb.addImpulse({1, 0});
  // By area and density the mass would be 16 and the speed only 0.0625.
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f) << "mass 1 whatever the size";
  rb.setMass(2);
  rb.addImpulse({1, 0});
  // An impulse of 1 on mass 2 adds 0.5 to the speed, and below 16 on mass 16 adds 1.
  EXPECT_NEAR(rb.velocity().x, 1.5f, 1e-5f);
  rb.setUseAutoMass(true);  // density 1 times 16 square units
  rb.addImpulse({16, 0});
  EXPECT_NEAR(rb.velocity().x, 2.5f, 1e-4f);
  // Goes back to the mass of 2 set before, which the sums below rely on.
  rb.setUseAutoMass(false);

  rb.setVelocity({0, 0});
  rb.addForce({100, 0});  // mass 2: 50 m/s² for one step
  // 50 * 0.02 gives a speed of 1. A force that stayed on for all three frames would give 3.
  frames(3);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
  rb.addForceAtPosition({0, 100}, {2, 0});  // off centre: it turns too
  frames(1);
  EXPECT_GT(rb.angularVelocity(), 0);
  EXPECT_NEAR(rb.velocity().y, 1, 1e-4f);
  rb.setMass(-1);  // refused with a message
  // The refused value leaves the earlier mass in place.
  EXPECT_EQ(rb.mass(), 2);
}

TEST_F(PhysicsTest, DisablingTheRigidbodyLeavesItsCollidersOnAStaticBody) {
  GameObject* g = ball("ball", {0, 5}, 0.5f);
  auto& rb = *g->getComponent<Rigidbody2D>();
  auto& col = *g->getComponent<Collider2D>();
  rb.setEnabled(false);
  // The Rigidbody2D is no longer counted, but its collider still needs a body to hang on, so one
  // remains.
  EXPECT_EQ(world.rigidbodyCount(), 0);
  EXPECT_EQ(world.bodyCount(), 1);
  EXPECT_EQ(col.attachedRigidbody(), nullptr);
  frames(20);
  EXPECT_EQ(g->transform().position().y, 5) << "nothing moves it";
  EXPECT_EQ(world.overlapPoint({0, 5}), &col);
  rb.setEnabled(true);
  EXPECT_EQ(col.attachedRigidbody(), &rb);
  // Enabling takes the collider back without leaving a second body behind.
  EXPECT_EQ(world.bodyCount(), 1);
  frames(20);
  // 20 steps are 0.4 s, enough to fall about 0.8.
  EXPECT_LT(g->transform().position().y, 4.5f);

  rb.setSimulated(false);
  float y = g->transform().position().y;
  frames(10);
  EXPECT_EQ(g->transform().position().y, y);
  EXPECT_EQ(world.overlapPoint({0, y}), nullptr) << "an unsimulated body is out of queries";
  rb.setSimulated(true);
  frames(1);
  EXPECT_EQ(world.overlapPoint({0, g->transform().position().y}), &col);

  g->setActive(false);
  // Unlike disabling the Rigidbody2D, this takes the collider out as well, so nothing is left in
  // the world. Activating must restore the body, the collider and the link between them.
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(world.colliderCount(), 0);
  g->setActive(true);
  EXPECT_EQ(world.bodyCount(), 1);
  EXPECT_EQ(world.colliderCount(), 1);
  EXPECT_EQ(col.attachedRigidbody(), &rb);
}

TEST_F(PhysicsTest, MovePositionArrivesInOneStep) {
  GameObject* g = box("platform", {0, 0}, {2, 0.5f}, &kKinematic);
  auto& rb = *g->getComponent<Rigidbody2D>();
  rb.movePosition({1, 0.5f});
  frames(1);
  EXPECT_NEAR(rb.position().x, 1, 1e-4f);
  EXPECT_NEAR(rb.position().y, 0.5f, 1e-4f);
  // The move leaves no speed behind, so the platform stays put in the three frames that follow.
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
  frames(3);
  EXPECT_NEAR(g->transform().position().x, 1, 1e-4f);
}

}  // namespace
}  // namespace bk::test
