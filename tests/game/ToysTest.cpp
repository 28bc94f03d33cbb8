#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Contact.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/toys/BallColliderS.hpp"
#include "game/weapons/toys/Follow.hpp"
#include "game/weapons/toys/HandleFature.hpp"
#include "game/weapons/toys/LineRender.hpp"
#include "game/weapons/toys/MarbleCtl.hpp"
#include "game/weapons/toys/Rope.hpp"
#include "game/weapons/toys/SteerBody.hpp"
#include "game/weapons/toys/SteeringWheelLv3.hpp"
#include "game/weapons/toys/TestMayCua.hpp"
#include "game/weapons/toys/ToyHit.hpp"
#include "support/LiveGameScene.hpp"

namespace bk {
namespace {

class ToysTest : public test::LiveGameScene {
 protected:
  // A still obstacle of the given tag, out of the character's way.
  GameObject* post(const char* tag, Vec2 p, float radius) {
    GameObject* g = rt.activeScene().createObject("Post");
    g->setTag(tag);
    g->transform().setPosition({p.x, p.y, 0});
    g->addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
    g->addComponent<CircleCollider2D>().setRadius(radius);
    return g;
  }
  GameObject* place(int value, Vec2 p) {
    game->SelectWeapon(6, value);
    size_t n = game->SpwamType_Two.size();
    tap(p);
    return game->SpwamType_Two.size() > n ? game->SpwamType_Two.back().get() : nullptr;
  }
  static Contact touching(GameObject* other) {
    Contact c;
    c.other = other;
    return c;
  }
};

TEST_F(ToysTest, AMarbleHurtsOnlyWhileItSpinsFasterThanAThousandDegreesASecond) {
  struct Case {
    float spin;
    bool hurts;
  };
  GameObject* marble = spawn("ObjBall_2", {-14, 4});
  auto* hit = marble->getComponent<BallColliderS>();
  auto* rb = marble->getComponent<Rigidbody2D>();
  ASSERT_TRUE(hit && rb);
  GameObject* torso = find("Body");
  // At rest, turning the wrong way, just at the limit, and fast the way a throw spins it.
  for (Case c : {Case{0, false}, Case{-2000, false}, Case{1000, false}, Case{1200, true}}) {
    SCOPED_TRACE(c.spin);
    dealt.clear();
    rb->setBodyType(BodyType::Dynamic);
    rb->setAngularVelocity(c.spin);
    hit->fixedUpdate();
    hit->onCollisionEnter(touching(torso));
    EXPECT_EQ(dealt.size(), c.hurts ? 1u : 0u);
    if (c.hurts) {
      EXPECT_FLOAT_EQ(dealt[0], hit->DamageData.damage);
    }
  }
  // A marble bumping into the character at rest: it bounces and nobody is hurt.
  dealt.clear();
  GameObject* still = spawn("ObjBall_0", at("Body") + Vec2{-2.5f, 0});
  still->getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
  still->getComponent<Rigidbody2D>()->setVelocity({6, 0});  // not thrown: no spin of the throw
  run(0.6f);
  EXPECT_TRUE(dealt.empty());
}

TEST_F(ToysTest, AFlickedMarbleTrailsTheFingerThenFliesSpinningAndHurts) {
  game->SelectWeapon(4, 1);
  Vec2 start = at("Body") + Vec2{-9, 4};
  press(start);
  frame();
  ASSERT_FALSE(game->SpwamType_Two.empty());
  GameObject* marble = game->SpwamType_Two.back().get();
  auto* ctl = marble->getComponent<MarbleCtl>();
  auto* follow = marble->getComponent<Follow>();
  ASSERT_TRUE(ctl && follow);
  // A quick flick toward the character.
  for (int i = 1; i <= 4; ++i) {
    moveTo(start + Vec2{1.2f * i, -0.9f * i});
    frame();
  }
  EXPECT_TRUE(follow->checkBullet);
  EXPECT_GT(Vec2::distance(marble->transform().position().xy(), start), 0.5f);  // it followed
  lift();
  frame();
  EXPECT_FALSE(follow->checkBullet);
  EXPECT_FALSE(ctl->check);
  auto* rb = marble->getComponent<Rigidbody2D>();
  EXPECT_GT(rb->velocity().x, 0);
  run(0.2f);
  EXPECT_GT(rb->angularVelocity(), BallColliderS::kHurtingSpin);
  ASSERT_TRUE(runUntil([&] { return !dealt.empty(); }, 2));
}

TEST_F(ToysTest, TheBouncingBladeLeavesAtSeventyAndMirrorsItsVelocityAboutEachContactKeepingItsSpeed) {
  GameObject* saw = spawn("ObjMayCuaBay", {-14, 6});
  auto* blade = saw->getComponent<TestMayCua>();
  ASSERT_NE(blade, nullptr);
  frame();
  EXPECT_NEAR(blade->lateUpdas.length(), 50 * std::sqrt(2.f), 0.01f);
  Vec2 before = blade->lateUpdas.xy();
  Contact wall;
  wall.normal = {-1, 0};  // a wall on its right
  blade->onCollisionEnter(wall);
  Vec2 after = saw->getComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(after.x, -before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  // Placed from the Other category it heads for the character, strikes it and bounces on.
  dealt.clear();
  GameObject* aimed = place(1, at("Body") + Vec2{-10, 6});
  ASSERT_NE(aimed, nullptr);
  ASSERT_TRUE(runUntil([&] { return !dealt.empty(); }, 1));
  EXPECT_GE(aimed->getComponent<TestMayCua>()->bounces, 1);
  // Once out of the field it is gone.
  ASSERT_TRUE(runUntil([&] { return !aimed->activeInHierarchy(); }, 5));
}

TEST_F(ToysTest, ARopeWrapsRoundAPostItsWeightCirclesAndKeepsEveryWrapPoint) {
  GameObject* r = spawn("ObjRope", {-14, 8});
  auto* rope = r->getComponent<Rope>();
  GameObject* weight = rope->player.get();
  ASSERT_TRUE(rope && weight);
  frame();
  EXPECT_EQ(rope->ropePositions.size(), 2u);
  // A post beside the anchor; the weight is carried round it.
  post("Untagged", {-14, 6}, 0.4f);
  weight->getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  int most = 0;
  for (int step = 0; step <= 60; ++step) {
    float a = -0.3f - 6.f * step / 60;  // from the right, round under and back over the post
    weight->transform().setPosition({-14 + 3.5f * std::cos(a), 6 + 3.5f * std::sin(a), 0});
    frame();
    most = std::max(most, static_cast<int>(rope->ropePositions.size()));
    EXPECT_GE(static_cast<int>(rope->ropePositions.size()), most);  // never unwraps
  }
  EXPECT_GE(most, 3);
  // Resting against the post does not wrap it again every frame.
  size_t now = rope->ropePositions.size();
  run(0.5f);
  EXPECT_EQ(rope->ropePositions.size(), now);
  // Placed again from the pool, it starts straight.
  MainGame::returnIfActive(r);
  frame();
  GameObject* again = spawn("ObjRope", {10, 8});
  EXPECT_EQ(again, r);
  EXPECT_EQ(rope->ropePositions.size(), 2u);
  EXPECT_NEAR(rope->ropePositions.front().x, 10, 1e-4f);
}

TEST_F(ToysTest, TheStretchyHandWrapsRoundAHeadWhenDraggedAndFliesBackAlongItWhenLetGo) {
  GameObject* g = spawn("ObjTayDai", {-14, 2});
  auto* lr = g->getComponent<LineRender>();
  GameObject* hand = lr->PlayerHandAntor.get();
  frame();
  ASSERT_EQ(lr->linePoint.size(), 2u);
  post(std::string(Ulit::BodyA).c_str(), {-10, 2}, 0.6f);  // a head in the way
  press(hand->transform().position().xy() + Vec2{0.3f, 0});
  frame();
  ASSERT_TRUE(lr->dragCheck);
  EXPECT_FALSE(hand->getComponent<Collider2D>()->isTrigger());  // solid while dragged
  // Round over the head and down past it, a little each frame.
  Vec2 from = hand->transform().position().xy();
  for (Vec2 p : {Vec2{-12, 4}, Vec2{-9, 4.5f}, Vec2{-7.5f, 2}, Vec2{-8, -1}}) {
    for (int i = 1; i <= 12; ++i) {
      moveTo(from + (p - from) * (i / 12.f));
      frame();
    }
    from = p;
  }
  EXPECT_GE(lr->linePoint.size(), 3u);  // bent round the head
  lift();
  frame();
  EXPECT_FALSE(lr->dragCheck);
  EXPECT_TRUE(hand->getComponent<Collider2D>()->isTrigger());
  ASSERT_TRUE(runUntil([&] { return lr->linePoint.size() == 2; }, 3));
  ASSERT_TRUE(runUntil([&] { return Vec2::distance(hand->transform().position().xy(), lr->originalHand) < 1e-3f; }, 3));
  // A press that is not on the hand does not take it.
  press({5, 8});
  frame();
  EXPECT_FALSE(lr->dragCheck);
  lift();
  frame();
}

TEST_F(ToysTest, TheCrankTurnsWithTheFingerCountsThreeMeetingsOfItsMarksAndThenStaysPut) {
  GameObject* crank = spawn("ObjTayQuay", {-14, 4});
  auto* h = crank->transform().child(0)->gameObject().getComponent<HandleFature>();
  ASSERT_NE(h, nullptr);
  frame();
  // Grabbed near the tip (the arm lies along +x) and turned a quarter round, to the mark at the top.
  Vec2 hub{-14, 4};
  press(hub + Vec2{2.5f, 0});
  frame();
  ASSERT_TRUE(h->Posl);
  for (int k = 1; k <= 9; ++k) {
    float a = 10.f * k * 3.14159265f / 180;
    moveTo(hub + Vec2{2.5f * std::cos(a), 2.5f * std::sin(a)});
    frame();
  }
  EXPECT_NEAR(h->AmDuong, 90, 1);
  // Held at the mark, each frame counts: three, and then it turns no more.
  run(0.1f);
  EXPECT_EQ(h->Number, HandleFature::kTurns);
  float locked = h->AmDuong;
  moveTo(hub + Vec2{-2.5f, 0});
  frame();
  EXPECT_FLOAT_EQ(h->AmDuong, locked);
  lift();
  frame();
  EXPECT_FALSE(h->Posl);
  // A press elsewhere neither grabs nor counts.
  GameObject* fresh = spawn("ObjTayQuay", {14, 4});
  auto* h2 = fresh->transform().child(0)->gameObject().getComponent<HandleFature>();
  frame();
  press({0, 9});
  run(0.2f);
  EXPECT_FALSE(h2->Posl);
  EXPECT_EQ(h2->Number, 0);
  lift();
  frame();
}

TEST_F(ToysTest, TheWheelStepsTheWayTheFingerGoesRoundItAndReportsHowFarItIsTurned) {
  struct Dir {
    Vec2 from, to;
    int want;
  };
  // Up on the right or down on the left turns it positive; no vertical motion is no step.
  for (Dir d : {Dir{{1, 0}, {1, 1}, 1}, Dir{{-1, 1}, {-1, 0}, 1}, Dir{{1, 1}, {1, 0}, -1}, Dir{{-1, 0}, {-1, 1}, -1},
                Dir{{-1, 2}, {1, 2}, 0}})
    EXPECT_EQ(SteeringWheelLv3::DirectionRotate({0, 0}, d.from, d.to), d.want);

  GameObject* g = spawn("ObjVoLang", {-14, 4});
  auto* w = g->getComponent<SteeringWheelLv3>();
  auto* steer = g->getComponent<SteerBody>();
  ASSERT_TRUE(w && steer);
  EXPECT_EQ(w->wheelRotationRange.x, -270);
  frame();
  float fraction = -1;
  bool positive = true;
  w->SteeringWheelChangedCallback.add(g, [&](float f, bool p) {
    fraction = f;
    positive = p;
  });
  struct Turn {
    float lastAngles;
    float wantFraction;
    bool wantPositive;
  };
  for (Turn t : {Turn{-145, 0.5f, false}, Turn{280, 1, true}}) {
    w->lastAngles = t.lastAngles;
    w->anglesDragged = 0;
    w->isDrag = true;
    w->lastTouchPosition = {-13, 4, 0};  // no vertical motion this frame: the angle stays
    Input::feedPointerPosition(screenOf({-13, 4}));
    w->update();
    w->isDrag = false;
    EXPECT_NEAR(fraction, t.wantFraction, 1e-4f);
    EXPECT_EQ(positive, t.wantPositive);
  }
  // Dragged up on its right side it turns counter-clockwise, and the live character is steered left.
  steer->steer = 0;               // the reports above steered it too
  ChangeAni::Ins->ActionAtive();  // the ragdoll takes over for good
  run(1);
  w->lastAngles = 0;
  w->currentLeverLocalEulerAngles = {};
  float x0 = at("Body").x;
  press({-13.2f, 3.8f});
  frame();
  ASSERT_TRUE(w->isDrag);
  for (int i = 1; i <= 9; ++i) {
    moveTo({-13.2f, 3.8f + 0.3f * i});
    frame();
  }
  lift();
  frame();
  EXPECT_NEAR(w->currentLeverLocalEulerAngles.z, 90, 1e-3f);
  EXPECT_LT(steer->steer, -0.3f);
  run(0.5f);
  EXPECT_LT(at("Body").x, x0 - 1);
}

TEST_F(ToysTest, EveryGadgetIsPlacedFromTheOtherCategoryAndTheWheelOnlyOnce) {
  const char* templates[] = {"ObjMayCuaBay", "ObjRope", "ObjTayDai", "ObjTayQuay", "ObjVoLang"};
  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    GameObject* g = place(v, at("Body") + Vec2{v % 2 ? -5.f - 3 * v : 5.f + 3 * v, 4});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->templateName(), templates[v - 1]);
  }
  EXPECT_EQ(place(5, at("Body") + Vec2{-4, 8}), nullptr);
}

TEST_F(ToysTest, AGadgetHurtsOnlyWhatItStrikesHardEnough) {
  GameObject* r = spawn("ObjRope", {-14, 8});
  auto* hit = r->getComponent<Rope>()->player->getComponent<ToyHit>();
  ASSERT_NE(hit, nullptr);
  GameObject* head = find("Head");
  Contact soft = touching(head), hard = touching(head);
  soft.relativeVelocity = {hit->MinSpeed * 0.5f, 0};
  hard.relativeVelocity = {0, -hit->MinSpeed * 1.5f};
  hit->onCollisionEnter(soft);
  EXPECT_TRUE(dealt.empty());
  hit->onCollisionEnter(hard);
  EXPECT_EQ(dealt, (std::vector<float>{hit->DamageData.damage}));
  hit->onCollisionEnter(hard);  // the same knock again at once: it rests first
  EXPECT_EQ(dealt.size(), 1u);
  run(hit->Rest + 0.05f);
  hit->onCollisionEnter(hard);
  EXPECT_EQ(dealt.size(), 2u);
  hit->onCollisionEnter(touching(post("Untagged", {14, 8}, 0.3f)));
  EXPECT_EQ(dealt.size(), 2u);  // only body parts
}

}  // namespace
}  // namespace bk
