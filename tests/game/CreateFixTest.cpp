/*
 * Checks the CreateFix spawner: which template each call hands out, where it is placed and turned,
 * and what happens to the instance afterwards. The fixture registers the templates, then adds the
 * component to an object with a position and rotation of its own, so a result shows whether it
 * used the arguments, the spawner or a passed transform. Time moves only through run() and
 * rt.frame(), which carry the drop-in movements and the timed returns. Several tests despawn an
 * instance and ask again, because the pool hands back the same object and leftovers of its earlier
 * use must not touch it. The last two cover the Ins pointer and the loading of fields from JSON.
 */
#include "game/play/CreateFix.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/state/SaveData.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// Compares each axis as a plain number. Angles are not wrapped, so 360 does not match 0 even
// though the rotation is the same.
void expectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Member order matters: physics takes the runtime by reference, so it is built after it and
// destroyed before it.
class CreateFixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TemplateCatalog::registerAll(rt);
    spawnerObj = rt.activeScene().createObject("CreateFix");
    // Neither the position nor the rotation is zero, so an object placed at the spawner cannot be
    // mistaken for one placed at the world origin.
    spawnerObj->transform().setPosition({-3, 4, 0});
    spawnerObj->transform().setEulerAngles({0, 0, 30});
    fix = &spawnerObj->addComponent<CreateFix>();
  }

  void run(float seconds) {
    // The small slack keeps float rounding from adding one frame too many to a wait.
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) rt.frame(1.f / 60);
  }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  GameObject* spawnerObj = nullptr;
  CreateFix* fix = nullptr;
};

// Runs the placement rules as a table: each row names the expected template, position and rotation
// for one call.
TEST_F(CreateFixTest, PlacesEachOperationAsItsTableSays) {
  const Vec3 P{6, -2, 0};
  const Vec3 identity{0, 0, 0}, spawner{0, 0, 30};
  GameObject* muzzleHolder = rt.activeScene().createObject("Muzzle");
  muzzleHolder->transform().setPosition({1, 2, 0});
  muzzleHolder->transform().setEulerAngles({0, 0, 45});
  GameObject* aim = rt.activeScene().createObject("Aim");
  // The aim is turned 80 degrees and the muzzle 45, so the pellet row shows that position comes
  // from the first transform and rotation from the second.
  aim->transform().setEulerAngles({0, 0, 80});
  Transform& T = muzzleHolder->transform();

  struct Case {
    const char* what;
    std::function<GameObject*()> op;
    const char* templ;
    Vec3 pos, euler;
  };
  // Positions come from different sources. Toilet and sword use fixed points high up, the
  // detonator stands at the spawner, the speaker robot keeps x but always gets y -8.2, and the
  // bullet takes the muzzle's pose. Where an index is passed it ends up in the name: 5 gives
  // ObjBall_5.
  const Case cases[] = {
      {"pistol", [&] { return fix->CreateGunWeaponLuc(P.x, P.y, P.z); }, "objWeapon_L", P, identity},
      {"toilet", [&] { return fix->CreateToiLet(); }, "objWeapon_ToiLet", {0, 20, 0}, identity},
      {"sword", [&] { return fix->CreateExCaliber(); }, "Excalibur", {0, 25, 0}, spawner},
      {"grenade", [&] { return fix->CreateGrenade(P.x, P.y, P.z); }, "ObjGrenade", P, spawner},
      {"rocket", [&] { return fix->CreateRocker(P.x, P.y, P.z); }, "ObjRocket", P, identity},
      {"detonator", [&] { return fix->CreateClickTNT(); }, "ObjClickTNT", {-3, 4, 0}, spawner},
      {"nuke", [&] { return fix->CreateBoomHatNhan(P.x, 40, 0); }, "ObjBomHatNhan", {P.x, 40, 0}, identity},
      {"marble", [&] { return fix->CreateBallColor(P.x, P.y, P.z, 5); }, "ObjBall_5", P, spawner},
      {"rock", [&] { return fix->CreateStore(P.x, 20, 0, 2); }, "ObjStore_2", {P.x, 20, 0}, identity},
      {"speaker robot ignores y",
       [&] { return fix->CreateRoBot_Loa(P.x, 7, 0); },
       "ObjRobot_Loa",
       {P.x, -8.2f, 0},
       identity},
      {"meteor", [&] { return fix->CreateThienThach(P.x, P.y, P.z); }, "ObjThienThach", P, identity},
      {"spring blade", [&] { return fix->CreateSpringBlade(P.x, P.y, P.z); }, "ObjSpringBlade", P, identity},
      {"bullet", [&] { return fix->CreateBulletlUC(T); }, "objBulletLuc", {1, 2, 0}, {0, 0, 45}},
      {"pellet",
       [&] { return fix->CreateBulletWeaponSoc(T, aim->transform()); },
       "objBulletSocGun",
       {1, 2, 0},
       {0, 0, 80}},
      {"loose hand", [&] { return fix->CreateHandRight_Character(T, 3); }, "objHandRight_Char3", {1, 2, 0}, {0, 0, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* g = c.op();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_EQ(g->templateName(), c.templ);
    // An object placed from a transform copies its pose but is not parented to it, so it does not
    // follow the muzzle afterwards.
    EXPECT_EQ(g->transform().parent(), nullptr);
    expectNear(g->transform().position(), c.pos);
    expectNear(g->transform().eulerAngles(), c.euler);
  }

  // The swallowed body follows the stored character.
  SaveData::SetNumbCharacter(4);
  GameObject* body = fix->CreateBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->templateName(), "objAnimatonBody_Char4");
  expectNear(body->transform().position(), {-3, 4, 0});

  // The skeleton figure is made new: the pool never sees it, the caller destroys it.
  GameObject* skeleton = fix->CreateSkeleton();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_TRUE(skeleton->activeInHierarchy());
  expectNear(skeleton->transform().position(), {-3, 4, 0});
  EXPECT_EQ(rt.pool().instanceCount("objSkeleton"), 0);
  // A second call while the first figure exists must build another one, not hand out the same
  // object.
  EXPECT_NE(fix->CreateSkeleton(), skeleton);
  GameObject::destroy(skeleton);

  // The coin is checked through the pool's active count instead of a returned pointer.
  fix->CreateCoin(1, 1, 0);
  EXPECT_EQ(rt.pool().activeCount("objCoin"), 1);
  EXPECT_EQ(fix->CreateHitMouse(1, 1, 0), nullptr);
  rt.frame(1.f / 60);
}

// A bad index must give null and one message, not a crash. The rows cover the first index past the
// end, one far past it, and a negative one, which an upper bound check on a signed index would let
// through.
TEST_F(CreateFixTest, IndexPastTheEndOfAListIsReportedAndGivesNothing) {
  Transform& T = spawnerObj->transform();
  const std::function<GameObject*()> ops[] = {
      [&] { return fix->CreateStore(0, 0, 0, 3); },    [&] { return fix->CreateBallColor(0, 0, 0, -1); },
      [&] { return fix->CreateGunList(7, 1); },        [&] { return fix->CreateImpactFootLeft(1); },
      [&] { return fix->CreateHead_Character(T, 5); },
  };
  for (auto& op : ops) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(op(), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("CreateFix: no entry"), std::string::npos) << err;
    // Counting newlines proves that a call reports once; finding the text alone would also pass if
    // the message were repeated.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  SaveData::SetNumbCharacter(0);
  // With the list emptied even index 0 is past the end, so the check must use the list's size at
  // the time of the call.
  fix->objAnimatonBody.resize(0);
  EXPECT_EQ(fix->CreateBody(), nullptr);
}

// Drop-ins appear at y 31 above their target x and travel down in a set time. z ends at 0 even
// when another value is passed, as the robot row does with 2.
TEST_F(CreateFixTest, DropInsStartAboveTheScreenAndArriveAfterTheirTime) {
  struct Case {
    const char* what;
    std::function<GameObject*()> op;
    Vec3 target;
    float seconds;
  };
  const Case cases[] = {
      {"attack robot", [&] { return fix->CreateRoBotAttack(4, -3, 2); }, {4, -3, 0}, 2},
      {"flying gun", [&] { return fix->CreateSungNhieuNong(-7, 5, 0); }, {-7, 5, 0}, 1},
      {"thundercloud ignores y", [&] { return fix->CreateDamMaySet(9, -5, 0); }, {9, 6, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* g = c.op();
    ASSERT_NE(g, nullptr);
    expectNear(g->transform().position(), {c.target.x, 31, 0});
    run(c.seconds * 0.5f);
    float y = g->transform().position().y;
    // Half way through, the object must be at least one unit from both ends, which rules out a
    // jump at the start or at the finish without assuming a particular easing.
    EXPECT_LT(y, 31 - 1);
    EXPECT_GT(y, c.target.y + 1);
    run(c.seconds * 0.5f + 0.05f);
    expectNear(g->transform().position(), c.target);
  }

  // The robot runs linearly: half way in time is half way down.
  GameObject* robot = fix->CreateRoBotAttack(0, -1, 0);
  // Returned before it has moved, so its first movement towards (0, -1) is still unfinished when
  // the object is handed out again.
  rt.pool().despawn(robot);
  GameObject* again = fix->CreateRoBotAttack(2, 1, 0);
  ASSERT_EQ(again, robot);
  run(1);
  // After 1 s of 2 the robot is half way from 31 to 1, which is 16. It covers 0.25 per frame, so
  // 0.4 allows about one frame of error. If the old movement were still running, it would pull x
  // towards 0.
  EXPECT_NEAR(again->transform().position().y, 16, 0.4f);
  EXPECT_NEAR(again->transform().position().x, 2, 1e-3f);
}

// An object still out is never handed to a second caller; once returned, it is the one used next.
TEST_F(CreateFixTest, TwoTntCallsShareOneObjectOnlyWhenTheFirstWentBack) {
  GameObject* a = fix->CreateTNT(1, 0, 0);
  ASSERT_NE(a, nullptr);
  GameObject* b = fix->CreateTNT(2, 0, 0);
  EXPECT_NE(a, b);
  uint32_t gen = a->spawnGeneration();
  rt.pool().despawn(a);
  GameObject* c = fix->CreateTNT(3, 0, 0);
  EXPECT_EQ(c, a);
  // Pointer equality cannot tell two uses of a pooled object apart. The generation grows with each
  // handing out, so a holder can compare it to see whether its object was reused.
  EXPECT_GT(c->spawnGeneration(), gen);
  expectNear(c->transform().position(), {3, 0, 0});
}

// The second argument of CreateGunList is the time in seconds after which the effect goes back on
// its own.
TEST_F(CreateFixTest, MuzzleEffectGoesBackAfterItsTimeUnlessItWasAlreadyReused) {
  // Normal case: parented to a gun's muzzle, detached and returned after its time.
  GameObject* gun = rt.activeScene().createObject("Gun");
  GameObject* flash = fix->CreateGunList(1, 1);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->templateName(), "objGun_1");
  flash->transform().setParent(&gun->transform(), false);
  run(0.9f);
  EXPECT_TRUE(flash->activeSelf());
  run(0.2f);
  EXPECT_FALSE(flash->activeSelf());
  // It must leave the gun on return, or the pooled flash would keep following it.
  EXPECT_EQ(flash->transform().parent(), nullptr);

  // A flash on a gun that was put away still goes back.
  GameObject* onHidden = fix->CreateGunList(1, 0.5f);
  onHidden->transform().setParent(&gun->transform(), false);
  // Hiding the parent leaves the flash's own activeSelf true, so the check below sees a real
  // return. It also shows that the timer does not depend on the flash being active in the scene.
  gun->setActive(false);
  run(0.6f);
  EXPECT_FALSE(onHidden->activeSelf());
  EXPECT_EQ(onHidden->transform().parent(), nullptr);

  // Stale: returned early by someone else and handed out again; the old timer must leave it be.
  GameObject* first = fix->CreateGunList(0, 1);
  run(0.5f);
  rt.pool().despawn(first);
  GameObject* reused = fix->CreateGunList(0, 3);
  ASSERT_EQ(reused, first);
  // The clock is at 1.2 s: the first timer ran out at 1 s, but the reuse at 0.5 s asked for 3 s
  // and is due at 3.5 s. The last wait ends at 3.7 s.
  run(0.7f);
  EXPECT_TRUE(reused->activeSelf());
  run(2.5f);
  EXPECT_FALSE(reused->activeSelf());
}

// Waking a spawner publishes it in Ins and replaces the earlier one; adding the component to an
// inactive object does not.
TEST_F(CreateFixTest, InsIsTheWokenSpawnerUntilItIsDestroyed) {
  EXPECT_EQ(CreateFix::Ins, fix);
  GameObject* other = rt.activeScene().createObject("Other", nullptr, false);
  auto& second = other->addComponent<CreateFix>();
  EXPECT_EQ(CreateFix::Ins, fix);  // not awake yet
  other->setActive(true);
  EXPECT_EQ(CreateFix::Ins, &second);
  GameObject::destroy(spawnerObj);
  // A frame is run after destroy before looking at Ins, so that the destruction has taken effect.
  rt.frame(1.f / 60);
  EXPECT_EQ(CreateFix::Ins, &second);  // only the published one clears it
  GameObject::destroy(other);
  rt.frame(1.f / 60);
  EXPECT_EQ(CreateFix::Ins, nullptr);
}

TEST(CreateFixFieldsTest, MissingOrMalformedFieldsAreNamedAndTheRestLoad) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("bk_createfix_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scene");
  {
    // Holds one good string, one good list, one wrong type, and a key that differs from a real one
    // only by case.
    std::ofstream(dir / "scene" / "CreateFix.json") << R"({"ObjTNT": "MyTNT", "objGun": "notAList",
      "listBall_items": ["a", "b"], "ObjTnt": "typo"})";
  }
  std::string root = Resources::root();
  Resources::setRoot(dir.string());
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("CreateFix");
  testing::internal::CaptureStderr();
  auto& fix = g->addComponent<CreateFix>();
  std::string err = testing::internal::GetCapturedStderr();
  Resources::setRoot(root);
  fs::remove_all(dir);

  EXPECT_EQ(fix.ObjTNT, "MyTNT");
  EXPECT_EQ(fix.listBall_items, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(fix.objGun.empty());
  EXPECT_NE(err.find("scene/CreateFix.json: key \"objGun\": expected a list"), std::string::npos) << err;
  EXPECT_NE(err.find("scene/CreateFix.json: missing key \"objCoin\""), std::string::npos) << err;
  EXPECT_NE(err.find("unknown key \"ObjTnt\""), std::string::npos) << err;
  // ObjTNT was given correctly, so it must not be mentioned. This also shows that key matching is
  // case sensitive, as ObjTnt is reported on its own.
  EXPECT_EQ(err.find("\"ObjTNT\""), std::string::npos) << err;
}

}  // namespace
}  // namespace bk
