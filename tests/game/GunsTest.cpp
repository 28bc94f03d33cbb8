/*
 * Runs the gun, bullet and meteor behaviours through real frames of a small runtime and checks
 * what they leave in the object pool. The fixture swaps the static damage slot for a recorder, so
 * a hit shows up as a number in a list instead of lowering any health. A typical test feeds the
 * pointer, spawns a template, steps frames of a fixed length and compares live counts before and
 * after. Timing expectations rest on those frame lengths, so a changed step changes the expected
 * frame numbers. The last test installs broken settings over the good ones and reads the messages
 * printed to stderr.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Contact.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/Body.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"
#include "game/weapons/guns/Bullet.hpp"
#include "game/weapons/guns/GatingGun.hpp"
#include "game/weapons/guns/GunParent.hpp"
#include "game/weapons/guns/GunSetup.hpp"
#include "game/weapons/guns/StartAuto.hpp"
#include "game/weapons/guns/WeaponAuto.hpp"
#include "game/weapons/guns/WeaponCTL.hpp"
#include "game/weapons/guns/WeaponGun.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// The real templates and spawners with the gun behaviours on them, a camera and an empty field.
class GunsTest : public ::testing::Test {
 protected:
  // The controllers object is created inactive so that its components and the gun setup are all
  // attached before it is switched on. The closing frame lets everything start before a test body
  // runs.
  void SetUp() override {
    // The slot is static and outlives the fixture, so its old content is kept here for TearDown to
    // put back.
    previousDame = HpBodyCTL::takeDame;
    HpBodyCTL::takeDame.set([this](float d) { dealt.push_back(d); });
    Screen::setSize(1280, 720);
    Input::reset();
    TemplateCatalog::registerAll(rt);
    GameObject* cam = rt.activeScene().createObject("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    controllers = rt.activeScene().createObject("Controllers", nullptr, false);
    controllers->addComponent<CreateFix>();
    controllers->addComponent<CreateEffect>();
    GunSetup::Install(*controllers);
    controllers->setActive(true);
    rt.frame(0.03f);
  }
  // The recorder captures this fixture, so leaving it in the static slot would let a later hit
  // write into a destroyed object. Pointer state is global as well and is cleared for the next
  // test.
  void TearDown() override {
    Input::reset();
    HpBodyCTL::takeDame = previousDame;
  }
  // Presses the pointer at the pixel under a world point. It needs the main camera and the screen
  // size from SetUp, since the conversion goes through both.
  void hold(Vec3 w) { Input::feedPointer(true, Camera::main()->worldToScreen(w)); }
  int active(const std::string& templ) { return rt.pool().activeCount(templ); }
  // Builds a static obstacle whose tag decides how a bullet reacts to it. The default size is tall
  // and thin: placed at x = 4 it has its near face at x = 3.5, and a bullet flying along y = 0
  // cannot pass above or below it.
  GameObject* wall(const char* tag, Vec3 at, Vec2 size = {1, 8}) {
    GameObject* g = rt.activeScene().createObject("Wall");
    g->setTag(tag);
    g->transform().setPosition(at);
    g->addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
    g->addComponent<BoxCollider2D>().setSize(size);
    return g;
  }

  // Members are destroyed in reverse order, so the physics world goes before the runtime it refers
  // to, and the store outlives both.
  test::ScopedStore store;
  Slot<float> previousDame;
  std::vector<float> dealt;
  Runtime rt;
  PhysicsWorld physics{rt};
  GameObject* controllers = nullptr;
};

// With an interval of 0.1 s and frames of 0.03 s, three frames give 0.09 s and the fourth 0.12 s,
// so the shot falls on frame 4. The next one on frame 8 shows that the extra 0.02 s is dropped:
// carried over, it would bring the second shot forward to frame 7.
TEST_F(GunsTest, EveryHeldGunFiresOnTheFourthFrameOfThreeHundredthsAndThenEveryFourth) {
  struct Case {
    const char* gun;
    const char* bullet;
    int perShot;
  };
  for (Case c : {Case{"objWeapon_L", "objBulletLuc", 1}, Case{"objWeapon_AK47", "objBulletAK", 1},
                 Case{"objWeapon_Gatting", "objBulletGatting", 1}, Case{"objWeapon_SocGun", "objBulletSocGun", 3}}) {
    SCOPED_TRACE(c.gun);
    hold({10, 2, 0});
    GameObject* g = rt.pool().spawn(c.gun, {10, 2, 0}, {});
    ASSERT_NE(g, nullptr);
    // A gun may be driven by either controller, so the interval is set on whichever is there, and
    // the assertion below catches a gun with neither.
    if (auto* w = g->getComponent<WeaponCTL>()) w->timeBulletOut = 0.1f;
    if (auto* w = g->getComponent<GunParent>()) w->timeBulletOut = 0.1f;
    ASSERT_TRUE(g->getComponent<WeaponCTL>() || g->getComponent<GunParent>());
    // Bullets of earlier shots may still be in flight, so counts are compared as differences.
    int before = active(c.bullet);
    std::vector<int> shotFrames;
    for (int f = 1; f <= 12; ++f) {
      hold({10, 2, 0});
      // Taken after the pointer is fed and before the frame runs, so the growth belongs to this
      // one frame.
      int n = active(c.bullet);
      rt.frame(0.03f);
      if (active(c.bullet) > n) {
        EXPECT_EQ(active(c.bullet) - n, c.perShot);
        shotFrames.push_back(f);
      }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{4, 8, 12}));
    // Also requires that no bullet goes back to the pool during the twelve frames. For the gun
    // with three bullets per shot the total is 9.
    EXPECT_EQ(active(c.bullet) - before, 3 * c.perShot);
    // Let go: no more shots.
    Input::feedPointer(false, Camera::main()->worldToScreen({10, 2, 0}));
    int n = active(c.bullet);
    // Eight frames are 0.24 s, long enough for two more shots if releasing the pointer did not
    // stop the gun.
    for (int f = 0; f < 8; ++f) rt.frame(0.03f);
    EXPECT_EQ(active(c.bullet), n);
    rt.pool().despawn(g);
    rt.frame(0.03f);
  }
}

TEST_F(GunsTest, ABulletCrossesBulletsButStopsAtAPropAndMarksOnlyTheGround) {
  // Two bullets head-on: both fly through and on.
  GameObject* a = rt.pool().spawn("objBulletAK", {-3, 0, 0}, {0, 0, 0});
  // The half turn about z makes this one fly towards negative x. Twelve frames last 0.2 s, so
  // getting from -3 past 3 takes more than 30 units per second.
  GameObject* b = rt.pool().spawn("objBulletAK", {3, 0, 0}, {0, 0, 180});
  for (int f = 0; f < 12; ++f) rt.frame(1.f / 60);
  ASSERT_TRUE(a->activeSelf());
  ASSERT_TRUE(b->activeSelf());
  EXPECT_GT(a->transform().position().x, 3.f);
  EXPECT_LT(b->transform().position().x, -3.f);
  // The same for a contact the layers do not filter out: anything tagged as a bullet is let by.
  GameObject* other = rt.activeScene().createObject("Shot");
  other->setTag("Bullet");
  Contact touch;
  touch.other = other;
  // The callback is called directly, so the tag check is tested without depending on the physics
  // layers.
  a->getComponent<Bullet>()->onCollisionEnter(touch);
  EXPECT_TRUE(a->activeSelf());
  rt.pool().despawn(a);
  rt.pool().despawn(b);

  const std::string mark = CreateEffect::Ins->ObjBulletLoGround_0;
  struct Case {
    const char* tag;
    int marks;
  };
  for (Case c : {Case{"ground", 1}, Case{"Untagged", 0}}) {
    SCOPED_TRACE(c.tag);
    GameObject* target = wall(c.tag, {4, 0, 0});
    int marks = active(mark);
    GameObject* bullet = rt.pool().spawn("objBulletLuc", {0, 0, 0}, {});
    // Stops as soon as the bullet is back in the pool, with half a second as the limit so that a
    // miss fails instead of looping forever.
    for (int f = 0; f < 30 && bullet->activeSelf(); ++f) rt.frame(1.f / 60);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(active(mark) - marks, c.marks);
    // The next case puts its wall in the same place, so this one is removed and a frame is run
    // first.
    GameObject::destroy(target);
    rt.frame(1.f / 60);
  }
  EXPECT_TRUE(dealt.empty());
}

// The damage passes through the static slot, so the recorder sees exactly what a health controller
// would be sent. Exactly one entry means the bullet does not count the same contact twice.
TEST_F(GunsTest, ABulletOnABodyPartDealsItsRecordAndGoesBack) {
  GameObject* part = wall("Body", {4, 0, 0});
  GameObject* bullet = rt.pool().spawn("objBulletLuc", {0, 0, 0}, {});
  for (int f = 0; f < 30 && bullet->activeSelf(); ++f) rt.frame(1.f / 60);
  EXPECT_FALSE(bullet->activeSelf());
  ASSERT_EQ(dealt.size(), 1u);
  EXPECT_FLOAT_EQ(dealt[0], DataDamage::Load(0).damage);
  GameObject::destroy(part);
}

// The gun sits at x = 10 and the pointer at x = -10, so the barrel points left and a correct
// bullet has a negative x velocity.
TEST_F(GunsTest, BulletsFromAMirroredGunFlyWhereItPoints) {
  // Right of the (absent) character the look is flipped; the bullet still goes along the gun.
  GameObject* g = rt.pool().spawn("objWeapon_AK47", {10, 2, 0}, {});
  auto* w = g->getComponent<WeaponCTL>();
  ASSERT_NE(w, nullptr);
  hold({-10, 2, 0});
  int n = active("objBulletAK");
  // Waits for the first shot without assuming the template's own interval; the limit is 30 frames,
  // or 0.9 s.
  for (int f = 0; f < 30 && active("objBulletAK") == n; ++f) {
    hold({-10, 2, 0});
    rt.frame(0.03f);
  }
  ASSERT_GT(active("objBulletAK"), n);
  rt.frame(0.03f);
  // Checks every live bullet in the scene, so one shot sent off the wrong way is enough to fail.
  for (const auto& o : rt.activeScene().objects())
    if (o->activeSelf() && o->getComponent<Bullet>()) {
      EXPECT_LT(o->getComponent<Rigidbody2D>()->velocity().x, -10.f);
    }
}

// The torso stands at x = 0. Opened at (8, 2), the gun gets the target (8.8, 2.2) and its look is
// turned 180 degrees about x; opened at (-8, 2), it keeps its place and its look.
TEST_F(GunsTest, TheAimingGunJumpsOutOnlyWhenItOpensRightOfTheCharacter) {
  GameObject* torso = rt.activeScene().createObject("Body");
  torso->transform().setPosition({0, -4, 0});
  torso->addComponent<Body>();
  rt.frame(0.03f);
  ASSERT_EQ(Body::Ins, torso->getComponent<Body>());
  struct Case {
    Vec3 at;
    Vec3 expected;
    float lookX;
  };
  for (Case c : {Case{{8, 2, 0}, {8.8f, 2.2f, 0}, 180}, Case{{-8, 2, 0}, {-8, 2, 0}, 0}}) {
    hold(c.at);
    rt.frame(0.03f);
    GameObject* g = rt.pool().spawn("objWeapon_L", c.at, {});
    auto* gun = g->getComponent<GunParent>();
    ASSERT_NE(gun, nullptr);
    // No frame has run since the spawn, so the target must already be set when the gun is switched
    // on.
    EXPECT_NEAR(gun->newPos.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(gun->newPos.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(g->transform().child(0)->localEulerAngles().x, c.lookX, 1e-3f);
    EXPECT_STREQ(gun->FireMode(), "pistol");
    rt.pool().despawn(g);
    rt.frame(0.03f);
  }
  GameObject::destroy(torso);
}

// The pointer is held two units below the lowest height the gun may take. The gun must still
// follow it sideways from x = 0 to x = 6, while its height stops at MaxCurrentY.
TEST_F(GunsTest, BelowItsFloorAHeldGunSitsOnTheFloorUnderTheFingerAndStillFires) {
  GameObject* g = rt.pool().spawn("objWeapon_AK47", {0, 0, 0}, {});
  auto* w = g->getComponent<WeaponCTL>();
  ASSERT_NE(w, nullptr);
  int n = active("objBulletAK");
  for (int f = 0; f < 20; ++f) {
    hold({6, w->MaxCurrentY - 2, 0});
    rt.frame(0.03f);
  }
  EXPECT_NEAR(g->transform().position().x, 6, 1e-3f);
  EXPECT_NEAR(g->transform().position().y, w->MaxCurrentY, 1e-3f);
  EXPECT_NEAR(g->transform().localEulerAngles().z, -89.8f, 0.01f);  // straight down at the finger
  EXPECT_GT(active("objBulletAK"), n);
}

TEST_F(GunsTest, AimingDotsAreMadeOncePerGunAndFadeToHalfAfterFiveSeconds) {
  // Collects the opacity of each dot in list order, so one comparison covers them all.
  auto alphas = [](WeaponGun& w) {
    std::vector<float> a;
    for (auto& d : w.DirecGunList) a.push_back(d->getComponent<SpriteRenderer>()->color.a);
    return a;
  };
  GameObject* g = rt.pool().spawn("objWeapon_AK47", {0, 0, 0}, {});
  auto* w = g->getComponent<WeaponGun>();
  ASSERT_NE(w, nullptr);
  ASSERT_GT(w->numberDirec, 0);
  const size_t dots = static_cast<size_t>(w->numberDirec);
  ASSERT_EQ(w->DirecGunList.size(), dots);
  // The last dot lies at distanceDireGun and each one before it is AddDisGunDirec nearer to the
  // gun. For i = dots - 1 the subtracted part is zero.
  float last = w->distanceDireGun;
  for (size_t i = 0; i < dots; ++i)
    EXPECT_NEAR(w->DirecGunList[i]->transform().localPosition().x,
                last - static_cast<float>(dots - 1 - i) * w->AddDisGunDirec, 1e-4f);
  EXPECT_EQ(alphas(*w), std::vector<float>(dots, 1.f));
  // 52 frames of 0.1 s make 5.2 s, just past the five seconds.
  for (int f = 0; f < 52; ++f) rt.frame(0.1f);
  EXPECT_EQ(alphas(*w), std::vector<float>(dots, 0.5f));
  // Back from the pool: the same dots, bright again.
  rt.pool().despawn(g);
  rt.frame(0.1f);
  int dotObjects = rt.pool().instanceCount("objDirecGun");
  GameObject* again = rt.pool().spawn("objWeapon_AK47", {0, 0, 0}, {});
  // Getting the same object back proves that it was reused, and it also keeps the pointer w valid
  // for the checks below.
  ASSERT_EQ(again, g);
  EXPECT_EQ(rt.pool().instanceCount("objDirecGun"), dotObjects);
  EXPECT_EQ(w->DirecGunList.size(), dots);
  EXPECT_EQ(alphas(*w), std::vector<float>(dots, 1.f));
}

TEST_F(GunsTest, AMeteorAimsFromWhereItIsPlacedTheMomentItIsSwitchedOn) {
  GameObject* torso = rt.activeScene().createObject("Body", nullptr, false);
  torso->transform().setPosition({2, -4.6f, 0});
  torso->addComponent<Body>();
  // Switched on only after its component is attached, since the meteors below are placed without a
  // frame in between.
  torso->setActive(true);
  for (Vec3 from : {Vec3{5, 6, 0}, Vec3{-11, 6, 0}, Vec3{0, 9, 0}}) {
    SCOPED_TRACE(from.x);
    GameObject* m = CreateFix::Ins->CreateThienThach(from.x, from.y, from.z);
    ASSERT_NE(m, nullptr);
    auto* meteor = m->getComponent<StartAuto>();
    // No frame has run: the aim and the flight are already set, from the black hole's spot.
    EXPECT_TRUE(meteor->Check);
    EXPECT_NEAR(meteor->Pos.y, -4.6f, 1e-4f) << "level with the torso";
    // The aim is a whole number of units to the side of the start, from -20 to 19. The start
    // positions are whole numbers too, so comparing with the rounded value is exact.
    float a = meteor->Pos.x - from.x;
    EXPECT_TRUE(a >= -20 && a <= 19 && a == std::round(a)) << a;
    EXPECT_NEAR(meteor->Dirrect.x, meteor->Pos.x - from.x, 1e-4f);
    EXPECT_NEAR(meteor->Dirrect.y, meteor->Pos.y - from.y, 1e-4f);
    // The direction is not normalised, so a farther target gives a faster meteor. From (5, 6) to x
    // = 8 the direction is (3, -10.6), and the velocity is that times Speed.
    Vec2 v = m->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, meteor->Speed * meteor->Dirrect.x, 1e-3f);
    EXPECT_NEAR(v.y, meteor->Speed * meteor->Dirrect.y, 1e-3f);
    Vec3 up = m->transform().up();
    Vec2 d = meteor->Dirrect.normalized();
    EXPECT_NEAR(up.x, d.x, 1e-3f);
    EXPECT_NEAR(up.y, d.y, 1e-3f);
    rt.pool().despawn(m);
  }
}

TEST_F(GunsTest, AMeteorOnABodyPartBurstsOnceAndDealsItsRecord) {
  GameObject* part = rt.activeScene().createObject("Head");
  part->setTag("!Body");
  GameObject* m = rt.pool().spawn("ObjThienThach", {0, 6, 0}, {});
  auto* meteor = m->getComponent<StartAuto>();
  ASSERT_NE(meteor, nullptr);
  rt.frame(0.02f);
  EXPECT_TRUE(meteor->Check);
  EXPECT_LT(m->getComponent<Rigidbody2D>()->velocity().y, 0.f);
  int fires = active("ObjFireNho");
  Contact touch;
  touch.other = part;
  // Two contacts can arrive before the object is gone. The second must add neither fires nor
  // damage, hence three fires and one entry in total.
  meteor->onCollisionEnter(touch);
  meteor->onCollisionEnter(touch);
  EXPECT_FALSE(m->activeSelf());
  EXPECT_EQ(active("ObjFireNho") - fires, 3);
  ASSERT_EQ(dealt.size(), 1u);
  EXPECT_FLOAT_EQ(dealt[0], DataDamage::Load(meteor->index_Level).damage);
}

TEST_F(GunsTest, TheMeteorShowerWaitsForTheFirstWeaponThenDropsTwoPerRound) {
  auto* shower = controllers->getComponent<WeaponAuto>();
  ASSERT_NE(shower, nullptr);
  // The ground's upper edge is at -8.75, and its width of 80 leaves room for meteors that land far
  // to the side.
  wall("ground", {0, -9, 0}, {80, 0.5f});
  auto run = [&](float s) {
    for (float t = 0; t < s; t += 0.1f) rt.frame(0.1f);
  };
  // However long it runs, the shower stays in its first phase until the saved tutorial value is
  // set below.
  run(40);
  EXPECT_EQ(shower->phase(), WeaponAuto::Phase::WaitFirstWeapon);
  EXPECT_EQ(active("ObjLoDen"), 0);
  SaveData::SetTutorialStart2_(1);
  run(15.5f);
  EXPECT_EQ(shower->phase(), WeaponAuto::Phase::Opening);
  EXPECT_EQ(active("ObjLoDen"), 1);
  run(6);
  EXPECT_EQ(shower->valueNumber, 2);
  EXPECT_EQ(shower->phase(), WeaponAuto::Phase::Rest);
  run(3);
  EXPECT_EQ(active("ObjLoDen"), 0);
  // Both meteors reached the ground and burst into small fires.
  EXPECT_EQ(active("ObjThienThach"), 0);
  EXPECT_GE(active("ObjFireNho"), 3);

  // Switched off, a round passes without a black hole.
  shower->isTypeVuKhi = false;
  // Long enough for the round counter to go from 2 back to 0, which shows that the cycle keeps
  // running while nothing is dropped.
  run(40);
  EXPECT_EQ(shower->valueNumber, 0);
  EXPECT_EQ(active("ObjLoDen"), 0);
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

TEST_F(GunsTest, BadSceneValuesAreSkippedWithAMessageAndLeaveTheTemplatePlain) {
  testing::internal::CaptureStderr();
  // This replaces the settings that SetUp installed. An unknown controller, a non-object entry or
  // a mode that is not text rejects the gun's settings, while a bad number costs only that field.
  // The value 1e12 is refused because it does not fit a 32-bit integer.
  GunSetup::InstallJson(*controllers, nlohmann::json::parse(R"({
    "guns": {"objWeapon_L": {"controller": "Laser"}, "objWeapon_AK47": 5,
             "objWeapon_SocGun": {"controller": "GunParent", "mode": 3},
             "objWeapon_Gatting": {"controller": "GatingGun", "Speed": "fast", "idTypeEffe": 1e12}},
    "bullets": [], "meteor": "fast"})"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("objWeapon_L"), std::string::npos) << err;
  EXPECT_NE(err.find("objWeapon_AK47"), std::string::npos) << err;
  EXPECT_NE(err.find("objWeapon_SocGun"), std::string::npos) << err;
  EXPECT_NE(err.find("guns: guns.objWeapon_Gatting.Speed: expected a number; using 0.2"), std::string::npos) << err;
  EXPECT_NE(err.find("guns.objWeapon_Gatting.idTypeEffe: expected a whole number"), std::string::npos) << err;
  // A gun with a bad value keeps its controller, with that value's default.
  GameObject* gatling = rt.pool().spawn("objWeapon_Gatting", {0, 0, 0}, {});
  ASSERT_NE(gatling->getComponent<GatingGun>(), nullptr);
  EXPECT_FLOAT_EQ(gatling->getComponent<GatingGun>()->Speed, 0.2f);
  EXPECT_EQ(gatling->getComponent<GatingGun>()->idTypeEffe, 0);
  // Only instances built from now on see the change; the pool has built none of these yet.
  for (const char* t : {"objWeapon_L", "objWeapon_SocGun"}) {
    GameObject* g = rt.pool().spawn(t, {0, 0, 0}, {});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getComponent<GunParent>(), nullptr) << t;
    EXPECT_EQ(g->getComponent<WeaponCTL>(), nullptr) << t;
  }
  // The meteor keeps its controller with the built-in values and the shower is still there.
  GameObject* m = rt.pool().spawn("ObjThienThach", {0, 6, 0}, {});
  ASSERT_NE(m->getComponent<StartAuto>(), nullptr);
  EXPECT_EQ(m->getComponent<StartAuto>()->index_Level, 20);
  EXPECT_NE(controllers->getComponent<WeaponAuto>(), nullptr);
  // The plain guns and the ones on default values must also get through an update.
  rt.frame(0.03f);
}

}  // namespace
}  // namespace bk
