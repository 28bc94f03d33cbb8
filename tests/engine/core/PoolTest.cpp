/*
 * Checks the runtime's object pool: spawning by template name, returning objects at once or after
 * a delay, and handing returned ones out again. The Dart template builds an inactive object at (0,
 * 20, 0), and its Aim component notes the position at the moment it is enabled, which shows
 * whether the pool placed the object before switching it on. Delayed returns come due only as
 * rt.frame() advances time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

using namespace bk;

namespace {

struct Aim : Component {
  Vec3 poseAtEnable;
  int enables = 0;
  void onEnable() override {
    poseAtEnable = transform().position();
    ++enables;
  }
};

void registerDart(Runtime& rt) {
  rt.pool().registerTemplate("Dart", [](Scene& s) {
    // Built inactive so that onEnable does not run until the pool has set the pose.
    GameObject* g = s.createObject("Dart", nullptr, false);
    g->transform().setPosition({0, 20, 0});
    g->addComponent<Aim>();
    return g;
  });
}

}  // namespace

TEST(PoolTest, PlacesBeforeActivatingAndReusesInstances) {
  Runtime rt;
  registerDart(rt);
  GameObject* a = rt.pool().spawn("Dart", {3, 4, 0}, {0, 0, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->templateName(), "Dart");
  EXPECT_EQ(a->getComponent<Aim>()->poseAtEnable, (Vec3{3, 4, 0})) << "placed before enable";
  rt.pool().despawn(a);
  EXPECT_FALSE(a->activeSelf());
  GameObject* b = rt.pool().spawn("Dart");
  EXPECT_EQ(b, a) << "an inactive instance is reused";
  // The object was last placed at (3, 4, 0), so reading (0, 20, 0) shows that a reused instance
  // goes back to the template pose when spawn is given none.
  EXPECT_EQ(b->getComponent<Aim>()->poseAtEnable, (Vec3{0, 20, 0})) << "template pose";
  // The only instance is in use, so the pool has to build a second one.
  GameObject* c = rt.pool().spawn("Dart");
  EXPECT_NE(c, b);
  EXPECT_EQ(rt.pool().activeCount("Dart"), 2);
  EXPECT_EQ(rt.pool().spawn("Nope"), nullptr);
}

TEST(PoolTest, DelayedReturnDoesNotTakeAReusedObjectFromItsNextUser) {
  Runtime rt;
  registerDart(rt);
  GameObject* a = rt.pool().spawn("Dart");
  rt.pool().despawn(a, 0.5f);  // first user: return later
  rt.pool().despawn(a);        // ...but it is returned now by someone else
  GameObject* again = rt.pool().spawn("Dart");
  ASSERT_EQ(again, a);
  // Sixty frames make 1 s, well past the 0.5 s of the first request.
  for (int i = 0; i < 60; ++i) rt.frame(1 / 60.f);
  EXPECT_TRUE(a->activeSelf()) << "the stale delayed return must not despawn the new hand-out";

  rt.pool().despawn(a, 0.5f);
  // Twenty frames are 0.33 s, short of the delay; the next twenty bring it to 0.67 s, past it.
  for (int i = 0; i < 20; ++i) rt.frame(1 / 60.f);
  EXPECT_TRUE(a->activeSelf());
  for (int i = 0; i < 20; ++i) rt.frame(1 / 60.f);
  EXPECT_FALSE(a->activeSelf()) << "a current delayed return still works";
}

TEST(PoolTest, SpawnAsChildUsesTemplateLocalPose) {
  Runtime rt;
  registerDart(rt);
  GameObject* parent = rt.activeScene().createObject("parent");
  parent->transform().setPosition({10, 0, 0});
  GameObject* d = rt.pool().spawnChild("Dart", &parent->transform());
  EXPECT_EQ(d->transform().parent(), &parent->transform());
  // The template position is taken as local to the parent: (10, 0, 0) + (0, 20, 0).
  EXPECT_EQ(d->transform().position(), (Vec3{10, 20, 0}));
  GameObject::destroy(parent);
  rt.frame(1 / 60.f);
  // The pool must drop instances destroyed from outside, or the next spawn would hand out a dead
  // object.
  EXPECT_EQ(rt.pool().instanceCount("Dart"), 0) << "destroyed with its parent";
  EXPECT_NE(rt.pool().spawn("Dart"), nullptr);
}

TEST(PoolTest, DelayedReturnCanDetachFirstAndIsCountedByItsTag) {
  Runtime rt;
  registerDart(rt);
  GameObject* holder = rt.activeScene().createObject("Gun");
  GameObject* flash = rt.pool().spawn("Dart", {0, 0, 0}, {0, 0, 0}, &holder->transform());
  GameObject* other = rt.pool().spawn("Dart");
  // The value is not used; the variable's address is what identifies the pending return.
  int tag = 0;
  rt.pool().despawn(flash, 0.5f, {.unparent = true, .tag = &tag});
  rt.pool().despawn(other, 0.5f);
  // Two returns are pending, but only the one carrying this tag is counted.
  EXPECT_EQ(rt.pool().pendingReturns(&tag), 1);
  holder->setActive(false);  // the gun is put away: the flash still goes back, detached
  for (int i = 0; i < 40; ++i) rt.frame(1 / 60.f);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_EQ(flash->transform().parent(), nullptr);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(rt.pool().pendingReturns(&tag), 0);
}
