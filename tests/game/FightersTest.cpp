/*
 * Drives three fighter props in a live game scene through simulated touches and stepped time, then
 * checks their phase, their effects and the damage that lands. A test spawns its prop through
 * CreateFix, puts a target within reach where damage or motion is measured, and advances with
 * frames or run before reading the prop's state. Damage gathers in the shared `dealt` list, so it
 * is cleared before a stretch that is to be counted, while the props' own counters keep rising and
 * are compared by difference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/play/CreateFix.hpp"
#include "game/weapons/fighters/HurricaneCTL.hpp"
#include "game/weapons/fighters/LampGodCTL.hpp"
#include "game/weapons/fighters/RobotLoa.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

class FightersTest : public test::GameScene {
 protected:
  // A body part that stays where it is put (frozen) unless `loose`; a hand with its controller
  // when `hand`, so punches land on it.
  GameObject* part(Vec3 at, bool loose = false, bool hand = false) {
    GameObject* g = rt.activeScene().createObject(hand ? "TestHand" : "TestPart");
    g->setTag(hand ? "!Body" : "Body");
    g->setLayer(PhysicsLayers::id(hand ? "HandLeft" : "Default"));
    g->transform().setPosition(at);
    auto& rb = g->addComponent<Rigidbody2D>();
    // Gravity is off even for a loose part, so the sign of its vertical speed shows the wind's
    // push and not a fall.
    rb.setGravityScale(0);
    if (!loose) rb.setConstraints(RigidbodyConstraints::FreezeAll);
    g->addComponent<CircleCollider2D>().setRadius(0.4f);
    if (hand) g->addComponent<HandRotationBody>();
    return g;
  }
  template <class T>
  int hits(const T& c) {
    // T must write an integer under "hits" in its snapshot; if the key is missing, get<int> throws
    // and the test fails instead of reading zero.
    nlohmann::json s;
    c.snapshot(s);
    return s["hits"].get<int>();
  }
};

TEST_F(FightersTest, TheSpeakerRobotIgnoresPressesTillItLandsAndHurtsEveryStepFromASecondAfterThePress) {
  GameObject* r = CreateFix::Ins->CreateRoBot_Loa(14, 3, 0);
  EXPECT_NEAR(r->transform().position().y, -8.2f, 1e-4f);  // on the floor whatever the touch
  auto* loa = r->getComponent<RobotLoa>();
  ASSERT_NE(loa, nullptr);
  Vec3 at = r->transform().position() + Vec3{0, 2, 0};
  press(at.xy());
  frames(1);
  EXPECT_STREQ(loa->phase(), "arriving");
  lift();
  run(1);
  EXPECT_STREQ(loa->phase(), "idle");
  EXPECT_FALSE(loa->isHold);

  // In place before the press, so the empty damage list about 0.9 s later proves the delay and not
  // the lack of a target.
  part(r->transform().position() + Vec3{2.5f, 2, 0});
  press(at.xy());
  frames(1);
  EXPECT_STREQ(loa->phase(), "charging");
  EXPECT_TRUE(loa->ObjEffect->activeSelf());  // the blast shows at once
  run(0.9f);
  EXPECT_TRUE(dealt.empty());  // but hurts only from 1 s on
  run(0.2f);
  EXPECT_STREQ(loa->phase(), "blasting");
  // A part that stays inside: the record's damage on every one of the 50 steps of a second.
  int before = hits(*loa);
  // The blast has already been hurting for about a tenth of a second, and those hits must not
  // enter the count of 50.
  dealt.clear();
  run(1);
  EXPECT_EQ(hits(*loa) - before, 50);
  EXPECT_EQ(dealt, std::vector<float>(50, loa->DamageData.damage));
  lift();
  frames(1);
  EXPECT_STREQ(loa->phase(), "idle");
  EXPECT_FALSE(loa->ObjEffect->activeSelf());
  dealt.clear();
  // The part is still within reach here, so silence means that letting go ended the damage.
  run(0.5f);
  EXPECT_TRUE(dealt.empty());
}

TEST_F(FightersTest, TheWhirlwindIsCalmForASecondThenThrowsPartsTheWayItsForceSays) {
  struct Case {
    float force;
    bool up;
  };
  for (Case c : {Case{-0.35f, true}, Case{0.35f, false}}) {
    SCOPED_TRACE(c.force);
    GameObject* w = CreateFix::Ins->CreateLocXoay(14, -5.5f, 0);
    auto* wind = w->getComponent<HurricaneCTL>();
    ASSERT_NE(wind, nullptr);
    // Set for each case before any time runs; a negative force lifts the part and a positive one
    // does not.
    wind->Force = c.force;
    GameObject* p = part(w->transform().position(), true);
    run(0.9f);
    EXPECT_FALSE(wind->isHold);
    EXPECT_EQ(hits(*wind), 0);
    run(0.2f);
    EXPECT_TRUE(wind->isHold);
    EXPECT_GT(hits(*wind), 0);
    float vy = p->getComponent<Rigidbody2D>()->velocity().y;
    EXPECT_EQ(vy > 0, c.up) << vy;
    // Both objects go before the next case, so that its part meets only its own whirlwind.
    GameObject::destroy(p);
    rt.pool().despawn(w);
    frames(1);
  }
}

TEST_F(FightersTest, TheGenieComesOutOnTheFourthRubAndATapStopsItsPunching) {
  GameObject* g = CreateFix::Ins->CreateThanDenAmanda(12, -3, 0);
  auto* genie = g->getComponent<LampGodCTL>();
  ASSERT_NE(genie, nullptr);
  frames(1);
  auto tap = [&] {
    press(g->transform().position().xy());
    frames(1);
    lift();
    frames(1);
  };
  for (int rub = 1; rub <= 3; ++rub) {
    tap();
    EXPECT_STREQ(genie->phase(), "lamp") << rub;
    EXPECT_FALSE(genie->Colliders->enabled());
    // The rub count survives this pause, yet does not need it: the next test rubs four times
    // without waiting.
    run(0.6f);
  }
  tap();
  EXPECT_STREQ(genie->phase(), "appearing");
  EXPECT_TRUE(genie->Colliders->enabled());
  run(1.05f);
  EXPECT_STREQ(genie->phase(), "idle");
  // Punching lasts as long as the finger is down, here one frame plus five of dragging on the
  // spot; lifting it brings back idle.
  press(g->transform().position().xy());
  frames(1);
  drag(g->transform().position().xy(), 5);
  EXPECT_STREQ(genie->phase(), "punching");
  EXPECT_EQ(genie->skeletonAnimation->currentAnimation(), "Attack");
  lift();
  frames(1);
  EXPECT_STREQ(genie->phase(), "idle");
  EXPECT_EQ(genie->skeletonAnimation->currentAnimation(), "Idle");
}

TEST_F(FightersTest, APartInTheGeniesReachIsPunchedEveryTenthButHurtOnEveryStep) {
  GameObject* g = CreateFix::Ins->CreateThanDenAmanda(12, -3, 0);
  auto* genie = g->getComponent<LampGodCTL>();
  frames(1);
  for (int rub = 0; rub < 4; ++rub) {
    press(g->transform().position().xy());
    frames(1);
    lift();
    frames(1);
  }
  run(1.1f);
  ASSERT_STREQ(genie->phase(), "idle");
  // Right of the torso the genie faces -x: its fists reach up and to the left of the lamp.
  auto* reach = static_cast<BoxCollider2D*>(genie->Colliders.get());
  // The collider's offset is local to the genie, so it goes through the transform to give the
  // world point where the hand must be.
  Vec3 fists = g->transform().transformPoint({reach->offset().x, reach->offset().y, 0});
  part(fists, false, true);
  press(g->transform().position().xy());
  frames(1);
  dealt.clear();
  int punches = genie->punches();
  drag(g->transform().position().xy(), 60);  // 1 s: 50 physics steps, give or take where the second falls
  EXPECT_NEAR(static_cast<int>(dealt.size()), 50, 1);
  // One punch each tenth of a second gives about 10 here, against about 50 damage entries, so the
  // two rates are shown to be separate.
  int landed = genie->punches() - punches;
  EXPECT_GE(landed, 7);
  EXPECT_LE(landed, 10);
  lift();
}

}  // namespace
}  // namespace bk
