#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/play/CreateFix.hpp"
#include "game/services/API.hpp"
#include "game/weapons/guns/GunSetup.hpp"
#include "game/weapons/robots/BulletFollow.hpp"
#include "game/weapons/robots/DiaBayCTL.hpp"
#include "game/weapons/robots/LaserBeam.hpp"
#include "game/weapons/robots/RobotCTL.hpp"
#include "game/weapons/robots/RocketRobot.hpp"
#include "game/weapons/robots/ToiletCTl.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

class RobotsTest : public test::GameScene {
 protected:
  // A part that stays where it is put: a body-part controller on a static box on the torso's layer.
  GameObject* post(Vec3 at, bool part = true, const char* layer = "Player") {
    GameObject* g = rt.activeScene().createObject(part ? "Post" : "Crate");
    g->setTag(part ? "Body" : "Untagged");
    g->setLayer(PhysicsLayers::id(layer));
    g->transform().setPosition(at);
    g->addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
    g->addComponent<BoxCollider2D>().setSize({1, 2});
    if (part) g->addComponent<CollisionParen>();
    return g;
  }
  GameObject* child(GameObject* g, const char* name) { return GunSetup::FindChild(*g, name); }
  // Out of the way, so the character's parts are not in the beams.
  GameObject* robot(Vec3 at = {-14, 4, 0}) {
    GameObject* r = CreateFix::Ins->CreateRoBotAttack(at.x, at.y, 0);
    run(2.2f);
    return r;
  }
};

TEST_F(RobotsTest, EachPartOfTheRobotStartsItsModeWhichBecomesItsLoopAtStopAndEndsOnRelease) {
  struct Case {
    const char* part;  // the object touched (the root for the body)
    const char* phase;
    const char* start;
    const char* loop;
  };
  for (Case c : {Case{"SawArm", "saw", "SawStart", "Saw"}, Case{"LaserArm", "laserCharging", "LaserStart", "Laser"},
                 Case{nullptr, "walk", "WalkStart", "Walk"}}) {
    SCOPED_TRACE(c.phase);
    GameObject* r = robot();
    auto* ctl = r->getComponent<RobotCTL>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_STREQ(ctl->phase(), "rest");
    Vec3 at = c.part ? child(r, c.part)->transform().position() : r->transform().position();
    press(at.xy());
    frames(1);
    EXPECT_STREQ(ctl->phase(), c.phase);
    EXPECT_EQ(ctl->_skeletonAnimation->currentAnimation(), c.start);
    run(0.6f);
    EXPECT_EQ(ctl->_skeletonAnimation->currentAnimation(), c.loop);
    lift();
    frames(1);
    EXPECT_STREQ(ctl->phase(), "rest");
    EXPECT_EQ(ctl->_skeletonAnimation->currentAnimation(), "Idle");
    EXPECT_FALSE(child(r, "BoxCuaMay")->activeSelf());
    EXPECT_FALSE(child(r, "Beam")->activeSelf());
    rt.pool().despawn(r);
  }
}

TEST_F(RobotsTest, ATouchBesideTheRobotStartsNothing) {
  GameObject* r = robot();
  press((r->transform().position() + Vec3{0, 6, 0}).xy());
  frames(2);
  EXPECT_STREQ(r->getComponent<RobotCTL>()->phase(), "rest");
}

TEST_F(RobotsTest, TheSawReachesOnlyLeftAndTheLaserOnlyRightOfTheRobot) {
  GameObject* r = robot();
  auto* ctl = r->getComponent<RobotCTL>();
  Vec3 at = r->transform().position();
  for (Vec3 pointer : {at + Vec3{8, 1, 0}, at + Vec3{-8, -2, 0}, at + Vec3{0.5f, -6, 0}, at + Vec3{-1, 5, 0}}) {
    SCOPED_TRACE(pointer.x - at.x);
    ctl->Mouse = pointer;
    ctl->ActionHandLeft();
    ctl->ActionHandRight();
    EXPECT_LE(ctl->MayCuastartPos.x, 0);
    EXPECT_GE(ctl->ChichstartPos.x, 0);
    EXPECT_NEAR(ctl->MayCuastartPos.y, ctl->ChichstartPos.y, 1e-4f);  // both at the finger's height
    EXPECT_LE(ctl->MayCuastartPos.length(), ctl->desiredLength + 1e-3f);
  }
  // The arm stretches to its target: the saw blade sits on it.
  press(child(r, "SawArm")->transform().position().xy());
  frames(1);
  drag((at + Vec3{-6, -3, 0}).xy(), 3);
  frames(1);
  SkeletonAnimation& s = *ctl->_skeletonAnimation;
  Vec3 target = s.skeletonToWorld(ctl->MayCuastartPos);
  Vec3 blade = child(r, "BoxCuaMay")->transform().position();
  EXPECT_NEAR(blade.x, target.x, 0.05f);
  EXPECT_NEAR(blade.y, target.y, 0.05f);
}

TEST_F(RobotsTest, ABeamOnAPartHurtsEveryThreeTenthsAndIsStoppedByWhatItMeets) {
  GameObject* beamObj = rt.activeScene().createObject("TestBeam");
  beamObj->transform().setPosition({-16, 6, 0});
  auto& line = beamObj->addComponent<LineRenderer>();
  line.useWorldSpace = false;
  GameObject* end = rt.activeScene().createObject("End", &beamObj->transform());
  int mask = PhysicsLayers::mask({"Player", "Default"});
  LaserBeam::Aim aim{mask, false, 0.2f, {-20, 6, 0}, 100000};
  float timeNo = 0;
  // Nothing in the way: the beam is drawn 100 long and nothing counts.
  EXPECT_EQ(LaserBeam::Fire(line, end->transform(), aim, timeNo).found, LaserBeam::Found::Nothing);
  EXPECT_FLOAT_EQ(line.getPosition(1).x, 100);
  EXPECT_EQ(timeNo, 0);

  post({-10, 6, 0});
  frames(1);
  int steps = 0;
  for (int f = 0; f < 180; ++f) {  // 3 s
    LaserBeam::Shot s = LaserBeam::Fire(line, end->transform(), aim, timeNo);
    EXPECT_EQ(s.found, LaserBeam::Found::BodyPart);
    steps += s.damageStep;
    frames(1);
  }
  // A step once 0.3 s has gathered: ten in 3 s (the last frame of a step may fall either side).
  EXPECT_NEAR(steps, 10, 1);
  EXPECT_NEAR(total(), steps * 0.2f, 1e-4f);
  EXPECT_NEAR(line.getPosition(1).x, 5.5f, 1e-3f);  // ends on the post's face
  EXPECT_GT(active("fxFireCircle"), 0);

  // Something that is not a part stops the beam and deals nothing.
  post({-13, 6, 0}, false, "Default");
  frames(1);
  dealt.clear();
  for (int f = 0; f < 60; ++f) {
    EXPECT_EQ(LaserBeam::Fire(line, end->transform(), aim, timeNo).found, LaserBeam::Found::Other);
    frames(1);
  }
  EXPECT_TRUE(dealt.empty());
  EXPECT_NEAR(line.getPosition(1).x, 2.5f, 1e-3f);
}

TEST_F(RobotsTest, InTheAppsTestModeTheLaserSetsNothingBurning) {
  rt.activeScene().createObject("Services")->addComponent<API>().testGame = true;
  ASSERT_TRUE(API::Instance);
  GameObject* beamObj = rt.activeScene().createObject("TestBeam");
  beamObj->transform().setPosition({-16, 6, 0});
  auto& line = beamObj->addComponent<LineRenderer>();
  GameObject* end = rt.activeScene().createObject("End", &beamObj->transform());
  post({-10, 6, 0});
  frames(1);
  int burning = active("fxFireCircle");
  float timeNo = 0.31f;
  LaserBeam::Aim aim{PhysicsLayers::mask({"Player"}), false, 0.2f, {-20, 6, 0}, 100000};
  LaserBeam::Shot shot = LaserBeam::Fire(line, end->transform(), aim, timeNo);
  EXPECT_EQ(shot.found, LaserBeam::Found::BodyPart);
  EXPECT_TRUE(shot.damageStep) << timeNo;
  EXPECT_EQ(active("fxFireCircle"), burning);
}

TEST_F(RobotsTest, TheRobotsLaserFiresOnceItsGlowHasGrownAndHitsWhatTheArmAimsAt) {
  GameObject* r = robot({-14, 4, 0});
  auto* ctl = r->getComponent<RobotCTL>();
  post({-5, 4, 0});
  press(child(r, "LaserArm")->transform().position().xy());
  frames(1);
  drag({-5, 4}, 40);  // the glow takes 1 s to grow
  EXPECT_FALSE(ctl->isLaser);
  EXPECT_FALSE(child(r, "Beam")->activeSelf());
  drag({-5, 4}, 45);
  EXPECT_TRUE(ctl->isLaser);
  EXPECT_TRUE(child(r, "Beam")->activeSelf());
  drag({-5, 4}, 60);
  nlohmann::json s;
  ctl->snapshot(s);
  EXPECT_GE(s["laserSteps"].get<int>(), 2);
  EXPECT_GT(total(), 0.35f);
  lift();
  frames(1);
  EXPECT_FALSE(ctl->isLaser);
}

TEST_F(RobotsTest, TheToiletFiresOnlyOnceItsDragHasLastedSevenTenths) {
  GameObject* t = rt.pool().spawn("objWeapon_ToiLet", {10, -4, 0}, {});
  auto* ctl = t->getComponent<ToiletCTl>();
  ASSERT_NE(ctl, nullptr);
  run(1.5f);
  EXPECT_STREQ(ctl->phase(), "resting");
  post({2, 0, 0});
  // A drag of 0.6 s: the lid clacks, the laser charges, nothing fires.
  press(t->transform().position().xy());
  frames(1);
  drag({10, 0}, 36);
  EXPECT_STREQ(ctl->phase(), "charging");
  EXPECT_FALSE(child(t, "Beam")->activeSelf());
  lift();
  frames(1);
  EXPECT_TRUE(dealt.empty());
  EXPECT_EQ(ctl->bulletCheck, 0);
  // Held longer it fires toward the torso (to its left) and hits the post in between.
  run(1);
  press(t->transform().position().xy());
  frames(1);
  drag({10, 0}, 100);
  EXPECT_STREQ(ctl->phase(), "firing");
  EXPECT_TRUE(child(t, "Beam")->activeSelf());
  EXPECT_EQ(t->transform().eulerAngles().y, 0);  // right of the torso: facing -x
  nlohmann::json s;
  ctl->snapshot(s);
  EXPECT_GE(s["damageSteps"].get<int>(), 2);
  EXPECT_FALSE(ctl->checks);  // the strong first push is spent
  for (float d : dealt) EXPECT_EQ(d, 1);
  lift();
  frames(1);
  EXPECT_TRUE(ctl->checks);
  EXPECT_FALSE(child(t, "Beam")->activeSelf());
}

TEST_F(RobotsTest, TheToiletsBeamHurtsEveryFrameOnAnythingInItsMaskThatIsNotAPart) {
  GameObject* t = rt.pool().spawn("objWeapon_ToiLet", {10, -4, 0}, {});
  run(1.5f);
  post({4, 0, 0}, false, "Default");
  press(t->transform().position().xy());
  frames(1);
  drag({10, 0}, 42);  // 0.7 s of charging
  dealt.clear();
  drag({10, 0}, 30);
  EXPECT_EQ(dealt.size(), 30u);
  lift();
}

TEST_F(RobotsTest, TheFlyingGunWaitsForItsArrivalAndFiresOnlyFromItsLowerBarrelsWhileDragged) {
  GameObject* g = CreateFix::Ins->CreateSungNhieuNong(12, 5, 0);
  auto* ctl = g->getComponent<DiaBayCTL>();
  ASSERT_NE(ctl, nullptr);
  frames(30);
  ASSERT_STREQ(ctl->phase(), "arriving");
  press(g->transform().position().xy());
  frames(1);
  EXPECT_FALSE(ctl->isMove);  // too early: ignored
  lift();
  run(1.2f);
  ASSERT_STREQ(ctl->phase(), "idle");

  Transform& guns = ctl->ParentGuns->transform();
  press(g->transform().position().xy());
  frames(1);
  EXPECT_STREQ(ctl->phase(), "firing");
  // Held still: barrels come out one by one (a frame and 0.1 s apart), but no volley without drag.
  frames(50);
  EXPECT_EQ(ctl->volleys(), 0);
  for (int i = 0; i < guns.childCount(); i += 2) EXPECT_TRUE(guns.child(i)->gameObject().activeSelf()) << i;
  int before = active("objBulletFollow");
  drag(g->transform().position().xy(), 16);  // TimeBulletOut 0.25 s of drag
  EXPECT_EQ(ctl->volleys(), 1);
  EXPECT_EQ(active("objBulletFollow") - before, 3);  // barrels 6, 8 and 10; 0, 2 and 4 never fire
  lift();
  frames(1);
  EXPECT_STREQ(ctl->phase(), "idle");
  for (int i = 0; i < guns.childCount(); i += 2) EXPECT_FALSE(guns.child(i)->gameObject().activeSelf()) << i;
}

TEST_F(RobotsTest, AHomingBulletFirstSteersAtAPointAboveOrBelowTheTorso) {
  GameObject* b = rt.pool().spawn("objBulletFollow", {-10, -8, 0}, {0, 0, 0});
  auto* ctl = b->getComponent<BulletFollow>();
  ASSERT_NE(ctl, nullptr);
  EXPECT_TRUE(ctl->isMove);
  EXPECT_GE(ctl->ballAngle_One, -10);
  EXPECT_LE(ctl->ballAngle_One, 10);
  ctl->current_One = KeyCurve::constant(1);  // turn all the way each frame
  frames(1);
  Vec3 aim = Body::Ins->transform().position() + Vec3{0, ctl->ballAngle_One, 0} - b->transform().position();
  EXPECT_NEAR(Mathf::deltaAngle(b->transform().eulerAngles().z, Mathf::atan2Deg(aim.y, aim.x)), 0, 3);
  run(0.25f);
  EXPECT_FALSE(ctl->isMove);
}

TEST_F(RobotsTest, VolleysThatMissEndWithTheirBulletsAndTheirSequences) {
  // High on the left and pointing up and away from the character.
  GameObject* muzzle = rt.activeScene().createObject("Muzzle");
  muzzle->transform().setPosition({-19, 11, 0});
  muzzle->transform().setEulerAngles({0, 0, 135});
  frames(1);
  // The sequences the bullets own, pooled ones included.
  auto bulletSequences = [&] {
    int n = 0;
    for (const auto& g : rt.activeScene().objects())
      if (auto* f = g->getComponent<BulletFollow>()) n += rt.sequences().countOwnedBy(f);
    return n;
  };
  int peak = 0;
  for (int v = 0; v < 100; ++v) {
    for (int k = 0; k < 3; ++k) {
      GameObject* b = CreateFix::Ins->CreateBulletFollowWeapon(muzzle->transform());
      // Never turning toward the torso, only twisting hard: the bullet circles where it is.
      auto* f = b->getComponent<BulletFollow>();
      f->current_One = f->current_Two = KeyCurve::constant(0);
      f->ballAngle_Two = f->maxBallisticAngle_Two;
    }
    frames(6);  // a volley every 0.1 s: the volleys outlast a bullet's life
    peak = std::max(peak, active("objBulletFollow"));
  }
  EXPECT_GT(bulletSequences(), 0);
  EXPECT_TRUE(dealt.empty());
  float life = BulletFollow().LifeTime;
  EXPECT_LE(peak, 3 * static_cast<int>(std::ceil(life / (6 * kFrame))) + 3);
  run(life + 0.2f);
  EXPECT_EQ(active("objBulletFollow"), 0);
  EXPECT_EQ(bulletSequences(), 0);
}

TEST_F(RobotsTest, TheRocketFliesToJustAboveTheTorsoPointingAtItAndStaysThere) {
  GameObject* r = rt.pool().spawn("ObjRocketRobot", {-15, 8, 0}, {});
  auto* ctl = r->getComponent<RocketRobot>();
  ASSERT_NE(ctl, nullptr);
  run(1 / ctl->MoveSpeed + 0.1f);
  EXPECT_GE(ctl->progress(), 1);
  Vec3 torso = Body::Ins->transform().position();
  Vec3 p = r->transform().position();
  EXPECT_NEAR(p.x, torso.x, 0.05f);
  EXPECT_NEAR(p.y, torso.y + ctl->yOffet, 0.05f);
  Vec3 up = r->transform().up();
  EXPECT_NEAR(up.y, torso.y > p.y ? 1 : -1, 0.01f);  // nose on the torso below it
  run(0.5f);
  EXPECT_NEAR(r->transform().position().x, p.x, 1e-4f);
}

}  // namespace
}  // namespace bk
