/*
 * Throws a test object by feeding pointer positions and stepping frames, then compares its
 * impulse, body type, flight, preview dots and sounds with values worked out in the tests. The
 * fixture builds a camera, a HUD and a pooled "Thrown" template, and the tests take their objects
 * from that pool through place(). The object reacts to the pointer only as frames run, so a drag
 * is a press, some frames, a release and one more frame. An object given back can return from a
 * later place(), which two tests use to look for leftovers of the earlier throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Tilt.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/weapons/throw/BallMouseTest.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// A thrown weapon as the piranha and the marble make one: each aiming frame the drag is measured
// from where the object stands.
class ThrownThing : public BallMouseTest {
 public:
  void ActionMouse() override { PosTrans = transform().position(); }
  void ActionUp() override {
    BallMouseTest::ActionUp();
    // Counted after the base class has handled the release. Nothing sets it back, so it goes on
    // counting when the pool hands the same object out again.
    ++ups;
  }
  int ups = 0;
};

constexpr float kMass = 2, kForceAdd = 3, kSpacing = 0.1f;
constexpr float kCameraZ = -10;
constexpr int kDots = 8;

class DragThrowTest : public ::testing::Test {
 protected:
  // The HUD stays inactive until MainUi, SoundManager and Setup() are done, so it is switched on
  // as a whole. The clip library is handed over before that.
  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    TemplateCatalog::registerAll(rt);
    SoundManager::useLibrary(library());
    Scene& s = rt.activeScene();
    GameObject* cam = s.createObject("Main Camera");
    cam->transform().setPosition({0, 0, kCameraZ});
    cam->addComponent<Camera>();
    GameObject* hud = s.createObject("Hud", nullptr, false);
    ui = &hud->addComponent<MainUi>();
    sound = &hud->addComponent<SoundManager>();
    sound->Setup();
    hud->setActive(true);
    rt.pool().registerTemplate("Thrown", [this](Scene& sc) {
      GameObject* g = sc.createObject("Thrown", nullptr, false);
      auto& rb = g->addComponent<Rigidbody2D>();
      rb.setMass(kMass);
      g->addComponent<CircleCollider2D>().setRadius(0.3f);
      auto& t = g->addComponent<ThrownThing>();
      t.dotPerfab = "ThrowDot";
      t.dotsNumber = kDots;
      t.dotSpacing = kSpacing;
      t.ForceAdd = kForceAdd;
      t.dotsParent = sc.createObject("Dots", &g->transform(), false);
      t.spriteBall = sc.createObject("Ball", &g->transform());
      t.tilt = &g->addComponent<Tilt>();
      // Read when the pool builds an object, not when the template is registered, so a test can
      // still choose the mode before its first place().
      if (smoothed) {
        t.onTypeDiffent = true;
        t.MaxDistance = 4;
        t.PowerNumber = 2;
        t.Speed = 0.25f;
      }
      return g;
    });
    rt.frame(1.f / 60);
  }
  // The pointer and the sound library are static state that outlives this fixture's Runtime;
  // clearing them keeps a held finger out of the next test.
  void TearDown() override {
    Input::reset();
    SoundManager::useLibrary(nullptr);
  }

  ThrownThing& place(Vec3 at) {
    GameObject* g = rt.pool().spawn("Thrown", at, {});
    return *g->getComponent<ThrownThing>();
  }
  // Takes world units and converts them through the main camera, which SetUp must have created. It
  // only feeds the state; the caller has to step the frames.
  void pointer(bool down, Vec3 world) { Input::feedPointer(down, Camera::main()->worldToScreen(world)); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.f / 60);
  }
  // Holds the finger at `to` for a few frames, then lets go there.
  void dragAndRelease(Vec3 to) {
    pointer(true, to);
    frames(3);
    // Released at the same point, so the throw uses the aim of the last held frame.
    pointer(false, to);
    frames(1);
  }
  int whooshes() const {
    int n = 0;
    // Looks through 16 plays at most, so a whoosh can go uncounted among many other sounds.
    for (int i = 0; i < sound->playCount() && i < 16; ++i) n += std::string(sound->lastPlay(i).op) == "ActionWeaponBay";
    return n;
  }
  static Vec3 at(GameObject* g) { return g->transform().position(); }

  // The game's own clips, made once for the whole suite.
  static ClipLibrary* library() {
    static ClipLibrary* lib = [] {
      auto* l = new ClipLibrary();
      l->loadAll();
      return l;
    }();
    return lib;
  }

  // Members are destroyed in reverse order: the physics world goes before the Runtime it was built
  // on, and the store goes after both.
  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  MainUi* ui = nullptr;
  SoundManager* sound = nullptr;
  bool smoothed = false;
};

TEST_F(DragThrowTest, TheImpulseGrowsFasterThanTheDragBecauseTheFingerLiesAtTheCameraDepth) {
  // |impulse| = ForceAdd * D^2 / sqrt(D^2 + z^2): the pointer's depth is the camera's.
  for (float d : {0.f, 2.f, 4.f}) {
    SCOPED_TRACE(d);
    Vec3 start{-6, 4, 0};
    ThrownThing& t = place(start);
    dragAndRelease(start + Vec3{d, 0, 0});
    // A drag of 2 gives 12 / sqrt(104), about 1.18, and a drag of 4 gives 48 / sqrt(116), about
    // 4.46: twice the drag, 3.8 times the impulse. Divided by the mass of 2, the start speeds are
    // about 0.59 and 2.23.
    float want = kForceAdd * d * d / std::sqrt(d * d + kCameraZ * kCameraZ);
    EXPECT_NEAR(t.Caculater.x, want, 1e-3f);
    EXPECT_NEAR(t.Caculater.y, 0, 1e-4f);
    EXPECT_FALSE(t.check);
    EXPECT_EQ(t.rigi->bodyType(), BodyType::Dynamic);
    EXPECT_NEAR(t.rigi->velocity().x, want / kMass, 1e-3f);
    // The throw starts level, so the downward speed checked next comes from gravity alone, over a
    // third of a second.
    frames(20);
    EXPECT_LT(t.rigi->velocity().y, -1.f) << "it falls under gravity";
    EXPECT_GT(t.rigi->angularVelocity(), 0.f) << "and spins counter-clockwise";
    rt.pool().despawn(&t.gameObject());
  }
}

TEST_F(DragThrowTest, TheDotsLieOnTheBallisticPathFromOneSpacingOnAndHideOnRelease) {
  Vec3 start{-4, 2, 0};
  ThrownThing& t = place(start);
  frames(1);
  ASSERT_EQ(t.dotsList.size(), static_cast<size_t>(kDots));
  pointer(true, start + Vec3{3, 2, 0});
  frames(2);
  EXPECT_TRUE(t.dotsShown());
  EXPECT_TRUE(t.check) << "still held while the finger is down";
  EXPECT_EQ(t.rigi->bodyType(), BodyType::Kinematic);
  Vec2 f = t.Caculater.xy();
  float g = physics.gravity().length();
  for (int i : {0, kDots - 1}) {
    // Dot i shows the flight after (i + 1) spacings: dot 0 at 0.1 s and dot 7 at 0.8 s. With f /
    // kMass as the start velocity, the last dot lies 0.4 * f.x to the side of the start.
    float s = kSpacing * static_cast<float>(i + 1);
    Vec3 p = at(t.dotsList[static_cast<size_t>(i)].get());
    EXPECT_NEAR(p.x, start.x + f.x * s / kMass, 1e-4f) << "dot " << i;
    EXPECT_NEAR(p.y, start.y + f.y * s / kMass - 0.5f * g * s * s, 1e-4f) << "dot " << i;
  }
  pointer(false, start + Vec3{3, 2, 0});
  frames(1);
  EXPECT_FALSE(t.dotsShown());
  EXPECT_EQ(t.ups, 1);
  EXPECT_EQ(whooshes(), 1);
  // The dots are made once: the same ones come back with the object.
  GameObject* first = t.dotsList.front().get();
  rt.pool().despawn(&t.gameObject());
  ThrownThing& again = place(start);
  frames(1);
  // The dot comparison below means something only if the pool really returned the same object.
  ASSERT_EQ(&again, &t);
  EXPECT_EQ(again.dotsList.size(), static_cast<size_t>(kDots));
  EXPECT_EQ(again.dotsList.front().get(), first);
}

TEST_F(DragThrowTest, SmoothedModeCapsTheStrengthAtMaxDistanceAndLagsTheDirection) {
  smoothed = true;
  Vec3 start{0, 3, 0};
  ThrownThing& t = place(start);
  frames(1);
  pointer(true, start + Vec3{2, 0, 0});
  frames(1);
  // One aiming frame: a quarter of the way from nothing toward the new direction.
  Vec3 d = Vec3{2, 0, kCameraZ}.normalized();
  // Here d.x is 2 / sqrt(104), about 0.196, so after one frame the smoothed value is about 0.049.
  EXPECT_NEAR(t.posVelocity.x, 0.25f * d.x, 1e-4f);
  for (float far : {4.f, 9.f}) {
    pointer(true, start + Vec3{far, 0, 0});
    // Each frame leaves three quarters of the remaining lag; after 60 frames that is far below the
    // tolerance, so the direction has settled.
    frames(60);
    SCOPED_TRACE(far);
    EXPECT_NEAR(t.Distance, 4.f, 1e-4f);
    Vec3 dir = Vec3{far, 0, kCameraZ}.normalized();
    // At the cap the strength is 4 / 4 * 2 * 3 = 6 for both drags. The sideways part still grows,
    // from about 2.23 at 4 to 4.01 at 9, because the direction turns away from the depth axis.
    EXPECT_NEAR(t.Caculater.x, dir.x * 2 * kForceAdd, 1e-3f) << "f = Distance / MaxDistance * PowerNumber";
  }
  pointer(false, start);
  frames(1);
}

TEST_F(DragThrowTest, APanelThrowsAWaitingObjectOnceAndNeverAThrownOneAgain) {
  // A panel that opens while a new object waits throws it with no impulse, once, with the whoosh.
  ThrownThing& t = place({5, 5, 0});
  frames(1);
  EXPECT_FALSE(t.tilt->isTilt) << "no tilt steering while it waits";
  ui->IsClick = true;
  frames(1);
  EXPECT_FALSE(t.check);
  EXPECT_TRUE(t.isNoClick);
  EXPECT_EQ(t.ups, 1);
  EXPECT_EQ(whooshes(), 1);
  EXPECT_NEAR(t.rigi->velocity().x, 0, 1e-4f);
  EXPECT_TRUE(t.tilt->isTilt);
  frames(5);
  EXPECT_EQ(t.ups, 1) << "the panel throws it once";
  // Closed before the next spawn, because an open panel would throw the new object while it waits.
  ui->IsClick = false;

  // A normal throw, then a panel opens: the object in flight keeps its flight.
  ThrownThing& u = place({-5, 5, 0});
  dragAndRelease({-2, 6, 0});
  ASSERT_FALSE(u.check);
  EXPECT_EQ(u.ups, 1);
  Vec2 v = u.rigi->velocity();
  ui->IsClick = true;
  frames(1);
  EXPECT_EQ(u.ups, 1) << "no second throw";
  // Only x is compared: gravity changes y during the frame.
  EXPECT_NEAR(u.rigi->velocity().x, v.x, 0.05f);
  ui->IsClick = false;

  // Back from the pool, it waits again and a panel throws it as a new one: no old impulse.
  rt.pool().despawn(&u.gameObject());
  frames(1);
  ThrownThing& w = place({-5, 5, 0});
  ASSERT_EQ(&w, &u);
  EXPECT_TRUE(w.check);
  EXPECT_EQ(w.rigi->bodyType(), BodyType::Kinematic);
  ui->IsClick = true;
  frames(1);
  EXPECT_FALSE(w.check);
  EXPECT_NEAR(w.rigi->velocity().x, 0, 1e-4f);
  ui->IsClick = false;
}

TEST_F(DragThrowTest, ReleasingOverTheInterfaceStillThrowsButAimingThereDoesNot) {
  Vec3 start{2, 0, 0};
  ThrownThing& t = place(start);
  frames(1);
  // Set before the press, so the hold and the release both happen over the interface.
  Input::setPointerOverUi(true);
  pointer(true, start + Vec3{3, 0, 0});
  frames(2);
  EXPECT_FALSE(t.dotsShown()) << "no aiming over the interface";
  pointer(false, start + Vec3{3, 0, 0});
  frames(1);
  EXPECT_FALSE(t.check) << "the release still throws";
  Input::setPointerOverUi(false);
}

}  // namespace
}  // namespace bk
