// Contact hooks: what reaches game code, when, and that hooks may change the world.
#include "PhysicsTestSupport.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/TweenManager.hpp"

namespace bk::test {
namespace {

using Seq = std::vector<std::string>;

TEST_F(PhysicsTest, BallFallingThroughATriggerEntersStaysAndExitsOnce) {
  GameObject* zone = box("zone", {0, 0}, {4, 1}, nullptr, true);  // no body: its own static one
  auto& zoneLog = zone->addComponent<Recorder>();
  GameObject* b = ball("ball", {0, 3}, 0.25f);
  auto& ballLog = b->addComponent<Recorder>();

  ASSERT_TRUE(frameUntil([&] { return b->transform().position().y < -3; }, 200));

  EXPECT_EQ(zoneLog.sequence(), (Seq{"TriggerEnter", "TriggerStay*", "TriggerExit"}));
  EXPECT_EQ(ballLog.sequence(), (Seq{"TriggerEnter", "TriggerStay*", "TriggerExit"}));
  EXPECT_GE(zoneLog.count("TriggerStay"), 3) << "a stay every step while inside";
  EXPECT_EQ(zoneLog.count("TriggerStay"), ballLog.count("TriggerStay"));

  const Contact& enter = zoneLog.log.front().contact;
  EXPECT_EQ(enter.other, b);
  EXPECT_EQ(enter.collider, zone->getComponent<Collider2D>());
  EXPECT_EQ(enter.otherCollider, b->getComponent<Collider2D>());
  EXPECT_LT(enter.relativeVelocity.y, -3.f) << "the ball's fall speed, other minus ours";
  EXPECT_NEAR(ballLog.log.front().contact.relativeVelocity.y, -enter.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(enter.point.y, 0.5f, 0.6f) << "somewhere on the overlap";
}

TEST_F(PhysicsTest, SolidContactCarriesImpactSpeedFromBeforeTheStepAndANormal) {
  GameObject* ground = box("ground", {0, -0.5f}, {20, 1}, nullptr);
  auto& groundLog = ground->addComponent<Recorder>();
  GameObject* b = ball("ball", {0, 3}, 0.5f);
  auto& ballLog = b->addComponent<Recorder>();

  ASSERT_TRUE(frameUntil([&] { return ballLog.count("CollisionEnter") > 0; }, 200));
  const Contact& hit = ballLog.log.front().contact;
  EXPECT_EQ(hit.other, ground);
  // Free fall from 2.5 m: about 7 m/s at impact. After the step the solver has stopped it.
  EXPECT_GT(hit.relativeVelocity.y, 5.f);
  EXPECT_NEAR(hit.normal.y, -1.f, 1e-3f) << "from the ball towards the ground";
  EXPECT_NEAR(groundLog.log.front().contact.normal.y, 1.f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.f, 0.1f);

  frames(30);
  EXPECT_EQ(ballLog.sequence(), (Seq{"CollisionEnter", "CollisionStay*"})) << "resting keeps staying";
}

namespace {
// Hears only the start and the end of a contact.
class EnterExitOnly : public Component {
 public:
  int enters = 0, exits = 0;
  void onCollisionEnter(const Contact&) override { ++enters; }
  void onCollisionExit(const Contact&) override { ++exits; }
};
}  // namespace

// Stays are worked out only where a listener has a stay hook; one that comes while the pair
// already touches hears them from the next step on.
TEST_F(PhysicsTest, StaysReachAStayListenerThatArrivesWhileTouching) {
  GameObject* ground = box("ground", {0, -0.5f}, {20, 1}, nullptr);
  auto& edges = ground->addComponent<EnterExitOnly>();
  GameObject* b = ball("ball", {0, 1}, 0.5f);
  ASSERT_TRUE(frameUntil([&] { return edges.enters > 0; }, 200));
  frames(10);
  auto& late = ground->addComponent<Recorder>();
  frames(5);
  EXPECT_GE(late.count("CollisionStay"), 4);
  EXPECT_EQ(late.count("CollisionEnter"), 0) << "the contact began before it came";
  b->setActive(false);
  EXPECT_EQ(edges.enters, 1);
  EXPECT_EQ(edges.exits, 1);
  EXPECT_EQ(late.count("CollisionExit"), 1);
}

// A pair nobody hears is left to Box2D, yet still touches for queries and the count; once a
// listener comes it takes the pair over as already touching: stays and the exit, no enter.
TEST_F(PhysicsTest, UnheardPairTouchesAndAListenerTakesItOverWhileTouching) {
  GameObject* ground = box("ground", {0, -0.5f}, {20, 1}, nullptr);
  GameObject* b = ball("ball", {0, 1}, 0.5f);
  GameObject* c = ball("other", {3, 1}, 0.5f);
  auto* groundCollider = ground->getComponent<Collider2D>();
  ASSERT_TRUE(frameUntil([&] { return groundCollider->isTouching(*b->getComponent<Collider2D>()); }, 200));
  frames(10);
  EXPECT_TRUE(b->getComponent<Collider2D>()->isTouching(*groundCollider));
  EXPECT_TRUE(c->getComponent<Collider2D>()->isTouchingLayers());
  EXPECT_EQ(world.contactCount(), 2);

  auto& late = b->addComponent<Recorder>();
  frames(5);
  EXPECT_GE(late.count("CollisionStay"), 4);
  EXPECT_EQ(late.count("CollisionEnter"), 0) << "the contact began before anyone listened";
  b->transform().setPosition({0, 5, 0});
  frames(2);
  EXPECT_EQ(late.count("CollisionExit"), 1);
  EXPECT_FALSE(groundCollider->isTouching(*b->getComponent<Collider2D>()));
  ASSERT_TRUE(frameUntil([&] { return late.count("CollisionEnter") == 1; }, 200)) << "lands again: a new contact";
}

// Disabling a collider, deactivating or destroying its object ends its contacts with an exit,
// delivered at once to whoever is still in the game; enabling again starts a new contact.
TEST_F(PhysicsTest, RemovingAColliderSendsTheExitsOfItsContacts) {
  GameObject* zone = box("zone", {0, 0}, {4, 4}, nullptr, true);
  auto& zoneLog = zone->addComponent<Recorder>();
  auto* zoneCollider = zone->getComponent<Collider2D>();
  GameObject* a = ball("a", {0, 0}, 0.25f);
  GameObject* c = ball("c", {1, 0}, 0.25f);
  for (GameObject* g : {a, c}) g->getComponent<Rigidbody2D>()->setGravityScale(0);
  auto& aLog = a->addComponent<Recorder>();
  frames(2);
  ASSERT_EQ(zoneLog.count("TriggerEnter"), 2);

  zoneCollider->setEnabled(false);  // the object stays active: its own components hear the exits too
  EXPECT_EQ(zoneLog.count("TriggerExit"), 2);
  EXPECT_EQ(aLog.count("TriggerExit"), 1);
  EXPECT_FALSE(zoneCollider->isTouching(*a->getComponent<Collider2D>()));

  zoneCollider->setEnabled(true);
  frames(1);
  EXPECT_EQ(zoneLog.count("TriggerEnter"), 4);

  a->setActive(false);  // the inactive object hears nothing, the zone hears the exit
  EXPECT_EQ(zoneLog.count("TriggerExit"), 3);
  EXPECT_EQ(aLog.count("TriggerExit"), 1);

  GameObject::destroy(c);
  frames(1);  // destruction runs at the end of the frame
  EXPECT_EQ(zoneLog.count("TriggerExit"), 4);
  EXPECT_EQ(zoneLog.log.back().other, "c");
  frames(3);
  EXPECT_EQ(zoneLog.count("TriggerExit"), 4) << "no second exit and no stays afterwards";
  EXPECT_EQ(zoneLog.log.back().what, "TriggerExit");
}

TEST_F(PhysicsTest, SceneChangeEndsContactsWithoutHooksInTheOldScene) {
  GameObject* zone = box("zone", {0, 0}, {4, 4}, nullptr, true);
  rt.dontDestroyOnLoad(zone);
  auto& zoneLog = zone->addComponent<Recorder>();
  // An old-scene trigger on a ball; the scene goes last object first, so the ball goes first.
  GameObject* c = ball("c", {0.3f, 0}, 0.5f);
  c->getComponent<Rigidbody2D>()->setGravityScale(0);
  c->getComponent<Collider2D>()->setTrigger(true);
  int oldSceneHooks = 0;
  auto& cLog = c->addComponent<Recorder>();
  GameObject* a = ball("a", {0, 0}, 0.25f);
  a->getComponent<Rigidbody2D>()->setGravityScale(0);
  bool built = false;
  rt.scenes().registerScene("next", [&](Scene& s) {
    built = true;
    GameObject* b = s.createObject("b");
    b->transform().setPosition({0, 0.5f, 0});
    b->addComponent<Rigidbody2D>().setGravityScale(0);
    b->addComponent<CircleCollider2D>().setRadius(0.25f);
  });
  frames(2);
  ASSERT_EQ(zoneLog.count("TriggerEnter"), 2);
  ASSERT_EQ(cLog.count("TriggerEnter"), 2);  // the ball and the zone
  cLog.react = [&](const std::string& what, const Contact&) { oldSceneHooks += what == "TriggerExit"; };
  rt.scenes().loadScene("next");
  frames(1);  // the switch happens at the end of this frame
  ASSERT_TRUE(built);
  EXPECT_EQ(zoneLog.count("TriggerExit"), 2) << "the survivor hears that the old scene's objects left";
  EXPECT_EQ(oldSceneHooks, 0) << "objects being unloaded hear no exits while they go";
  EXPECT_EQ(world.rigidbodyCount(), 1);
  frames(1);
  EXPECT_EQ(zoneLog.count("TriggerEnter"), 3) << "and meets the new scene's ball";
  EXPECT_EQ(zoneLog.log.back().other, "b");
}

TEST_F(PhysicsTest, ChildColliderContactsAlsoReachTheRigidbodyObject) {
  GameObject* robot = object("robot", {0, 0});
  auto& body = robot->addComponent<Rigidbody2D>();
  body.setBodyType(BodyType::Kinematic);
  auto& robotLog = robot->addComponent<Recorder>();
  GameObject* arm = object("arm", {3, 0}, &robot->transform());
  auto& armTrigger = arm->addComponent<BoxCollider2D>();
  armTrigger.setTrigger(true);
  auto& armLog = arm->addComponent<Recorder>();
  EXPECT_EQ(armTrigger.attachedRigidbody(), &body);

  GameObject* b = ball("ball", {3, 2}, 0.2f);
  ASSERT_TRUE(frameUntil([&] { return robotLog.count("TriggerEnter") > 0; }, 100));
  EXPECT_EQ(armLog.count("TriggerEnter"), 1);
  EXPECT_EQ(robotLog.log.front().contact.collider, &armTrigger) << "the collider that was touched";
  EXPECT_EQ(robotLog.log.front().other, "ball");
  EXPECT_EQ(world.bodyCount(), 2) << "the arm's collider is part of the robot's body";
  (void)b;
}

TEST_F(PhysicsTest, SwitchingBodyTypeWhileTouchingIsNoExitAndEnter) {
  GameObject* zone = ball("zone", {0, 0}, 3.f);  // a moving trigger: dynamic, no gravity
  zone->getComponent<Rigidbody2D>()->setGravityScale(0);
  zone->getComponent<Collider2D>()->setTrigger(true);
  auto& zoneLog = zone->addComponent<Recorder>();
  GameObject* dart = ball("dart", {-1, 0}, 0.1f);
  auto& rb = *dart->getComponent<Rigidbody2D>();
  rb.setGravityScale(0);
  rb.setVelocity({2, 0});
  frames(5);
  ASSERT_EQ(zoneLog.sequence(), (Seq{"TriggerEnter", "TriggerStay*"}));

  rb.setBodyType(BodyType::Kinematic);
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0})) << "a body made kinematic stops";
  Vec2 stuck = rb.position();
  int staysBefore = zoneLog.count("TriggerStay");
  for (int i = 0; i < 10; ++i) {
    rb.setBodyType(BodyType::Kinematic);  // game code that sets it every frame
    frames(1);
  }
  EXPECT_EQ(rb.position(), stuck);
  EXPECT_EQ(zoneLog.count("TriggerStay"), staysBefore + 10) << "a stay every step";
  for (int i = 0; i < 6; ++i) {  // back and forth between steps
    rb.setBodyType(i % 2 ? BodyType::Kinematic : BodyType::Dynamic);
    frames(1);
  }
  EXPECT_EQ(zoneLog.sequence(), (Seq{"TriggerEnter", "TriggerStay*"}));
}

TEST_F(PhysicsTest, TriggerFlipWhileTouchingTurnsTriggerContactIntoCollision) {
  GameObject* ground = box("ground", {0, -0.5f}, {20, 1}, nullptr);
  (void)ground;
  GameObject* coin = ball("coin", {0, 0.2f}, 0.5f);  // overlapping the ground
  auto& col = *coin->getComponent<Collider2D>();
  col.setTrigger(true);
  coin->getComponent<Rigidbody2D>()->setGravityScale(0);
  auto& log = coin->addComponent<Recorder>();
  frames(2);
  col.setTrigger(false);
  frames(2);
  EXPECT_EQ(log.sequence(), (Seq{"TriggerEnter", "TriggerStay*", "TriggerExit", "CollisionEnter", "CollisionStay*"}));
}

// A trigger without a body, moved by a tween, still finds a ball that has gone to sleep.
TEST_F(PhysicsTest, TweenedBodylessTriggerFindsASleepingBall) {
  box("ground", {0, -0.5f}, {40, 1}, nullptr);
  GameObject* b = ball("ball", {0, 0.5f}, 0.5f);
  auto& rb = *b->getComponent<Rigidbody2D>();
  ASSERT_TRUE(frameUntil([&] { return !rb.isAwake(); }, 300)) << "the ball settles and sleeps";

  GameObject* zone = box("zone", {10, 0.5f}, {1, 1}, nullptr, true);
  auto& zoneLog = zone->addComponent<Recorder>();
  rt.tweens().move(zone->transform(), {0, 0.5f, 0}, 0.5f);
  frames(30);
  EXPECT_EQ(zoneLog.count("TriggerEnter"), 1);
  rt.tweens().move(zone->transform(), {-10, 0.5f, 0}, 0.5f);
  frames(30);
  EXPECT_EQ(zoneLog.sequence(), (Seq{"TriggerEnter", "TriggerStay*", "TriggerExit"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersLayersAbove15) {
  PhysicsLayers::setName(20, "Ghost");
  PhysicsLayers::setName(27, "Floor");
  PhysicsLayers::setCollision(PhysicsLayers::id("Ghost"), PhysicsLayers::id("Floor"), false);
  GameObject* floor = box("floor", {0, -0.5f}, {20, 1}, nullptr);
  floor->setLayer(27);
  GameObject* ghost = ball("ghost", {-2, 1}, 0.5f);
  ghost->setLayer(20);
  GameObject* solid = ball("solid", {2, 1}, 0.5f);
  solid->setLayer(21);
  auto& ghostLog = ghost->addComponent<Recorder>();
  frames(60);
  EXPECT_LT(ghost->transform().position().y, -2.f) << "Ghost falls through Floor";
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f) << "layer 21 still lands";
  EXPECT_TRUE(ghostLog.log.empty());

  // A matrix change applies to bodies already in the world.
  ghost->transform().setPosition({-2, 1, 0});
  ghost->getComponent<Rigidbody2D>()->setVelocity({0, 0});
  PhysicsLayers::setCollision(20, 27, true);
  frames(60);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(ghostLog.count("CollisionEnter"), 1);

  // So does moving an object to another layer.
  PhysicsLayers::setCollision(20, 27, false);
  solid->setLayer(20);
  frames(60);
  EXPECT_LT(solid->transform().position().y, -2.f);
}

// Hooks that deactivate, destroy and spawn bodies, flip triggers and body types, in every
// contact they get. Under the sanitizers this is where a stale pointer would show.
class Chaos : public Component {
 public:
  std::function<void(Chaos&, const Contact&)> onHit;
  void onCollisionEnter(const Contact& c) override { hit(c); }
  void onCollisionStay(const Contact& c) override { hit(c); }
  void onTriggerEnter(const Contact& c) override { hit(c); }
  void onCollisionExit(const Contact& c) override { exited(c); }
  void onTriggerExit(const Contact& c) override { exited(c); }
  int hits = 0, exits = 0;

 private:
  void hit(const Contact& c) {
    EXPECT_TRUE(gameObject().activeInHierarchy());
    EXPECT_TRUE(c.other->activeInHierarchy()) << "enter or stay from an object taken out by an earlier hook";
    EXPECT_FALSE(c.other->destroyPending());
    ++hits;
    if (onHit) onHit(*this, c);
  }
  void exited(const Contact& c) {
    EXPECT_NE(c.other, nullptr);
    ++exits;
  }
};

TEST_F(PhysicsTest, HooksMayDestroyAndSpawnBodiesWhileContactsAreDelivered) {
  box("ground", {0, -0.5f}, {40, 1}, nullptr);
  Random::seed(7);
  int spawned = 0;
  std::function<GameObject*(Vec2)> spawn;
  auto react = [&](Chaos& self, const Contact& c) {
    GameObject& me = self.gameObject();
    switch (Random::range(0, 6)) {
      case 0: me.setActive(false); break;  // back to a pool, mid-batch
      case 1: GameObject::destroy(&me); break;
      case 2:
        if (c.other->name() != "ground") c.other->setActive(false);  // take the other one out
        break;
      case 3: me.getComponent<Rigidbody2D>()->setKinematic(!me.getComponent<Rigidbody2D>()->isKinematic()); break;
      case 4: me.getComponent<Collider2D>()->setTrigger(true); break;
      default: break;
    }
    if (spawned < 400) spawn(c.point + Vec2{Random::range(-2.f, 2.f), 3.f});
  };
  spawn = [&](Vec2 at) {
    ++spawned;
    GameObject* g = ball("b" + std::to_string(spawned), at, Random::range(0.1f, 0.4f));
    g->addComponent<Chaos>().onHit = react;
    return g;
  };
  for (int i = 0; i < 40; ++i) spawn({Random::range(-10.f, 10.f), Random::range(1.f, 8.f)});

  frames(300);
  EXPECT_GE(spawned, 400);
  // Every live body and collider is accounted for, nothing leaked or lost.
  int liveBodies = 0, liveColliders = 0;
  for (auto& o : rt.activeScene().objects()) {
    if (!o->activeInHierarchy()) continue;
    liveBodies += o->getComponent<Rigidbody2D>() != nullptr;
    liveColliders += o->getComponent<Collider2D>() != nullptr;
  }
  EXPECT_EQ(world.rigidbodyCount(), liveBodies);
  EXPECT_EQ(world.colliderCount(), liveColliders);
  EXPECT_EQ(world.bodyCount(), liveBodies + 1) << "plus the ground's own static body";
}

}  // namespace
}  // namespace bk::test
