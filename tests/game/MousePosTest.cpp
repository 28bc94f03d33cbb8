#include "game/character/MousePos.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/MainGameScene.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "support/Frames.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

using test::kFrame;
using test::kParts;

// The whole game scene with the finger driven through Input, as the window feeds it.
class MousePosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    Random::seed(11);
  }
  void TearDown() override {
    world.reset();
    rt.reset();
    Input::reset();
  }

  void launch(int rounds = 0) {
    world.reset();
    rt.reset();
    Input::reset();
    SaveData::SetRate(rounds);
    rt = std::make_unique<Runtime>();
    world = std::make_unique<PhysicsWorld>(*rt);
    MainGameScene::registerWith(*rt);
    ASSERT_TRUE(rt->scenes().loadSceneNow(MainGameScene::kName));
    run(1.f);  // settle on the floor
    mouse = MousePos::Ins;
    hp = HpBodyCTL::Ins;
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(hp, nullptr);
    if (MainGame::Ins) MainGame::Ins->SelectWeapon(0, 0);  // the finger alone, no weapon
  }

  void frame() { rt->frame(kFrame); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
  }
  GameObject* part(const char* name) {
    for (Transform* t : mouse->rigisBody->gameObject().transform().parent()->children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
  Rigidbody2D* body(const char* name) { return part(name)->getComponent<Rigidbody2D>(); }
  Vec2 screenOf(Vec2 w) { return Camera::main()->worldToScreen({w.x, w.y, 0}); }
  void press(Vec2 w) {
    finger = screenOf(w);
    Input::feedPointer(true, finger);
  }
  void moveTo(Vec2 w) {
    finger = screenOf(w);
    Input::feedPointerPosition(finger);
  }
  void lift() { Input::feedPointer(false, finger); }
  // Presses on `w`, holds for `frames` frames and lets go.
  void tapFor(Vec2 w, int frames) {
    press(w);
    for (int i = 0; i < frames; ++i) frame();
    lift();
    frame();
  }

  test::ScopedStore store;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<PhysicsWorld> world;
  MousePos* mouse = nullptr;
  HpBodyCTL* hp = nullptr;
  Vec2 finger;
};

TEST_F(MousePosTest, ShortPressKicksForTheTableDamageAndALongerOneGrabsWithoutHurting) {
  struct Case {
    const char* what;
    int rounds;
    const char* part;
    int frames;
    float damage;
    bool grabbed;
  };
  const Case cases[] = {
      {"first round: a tap on the torso hurts 7", 0, "Body", 3, 7, false},
      {"later rounds: 1", 2, "Body", 3, 1, false},
      {"a tap on a hand counts the same", 0, "HandLeft", 3, 7, false},
      {"held 0.2 s: a grab, its release deals nothing", 0, "Body", 12, 0, true},
      {"held a full second on the head: still nothing", 1, "Head", 60, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launch(c.rounds);
    Vec2 at = body(c.part)->position();
    press(at);
    bool sawDrag = false;
    for (int i = 0; i < c.frames; ++i) {
      frame();
      sawDrag = sawDrag || mouse->DragPlayer;
    }
    lift();
    frame();
    EXPECT_NEAR(hp->HPCurrent, 70 - c.damage, 1e-4f);
    EXPECT_EQ(sawDrag, c.grabbed);
    EXPECT_FALSE(mouse->DragPlayer);
    EXPECT_FALSE(mouse->objHit);
  }
}

TEST_F(MousePosTest, TapOnTheFloorOrEmptyAirDealsNothing) {
  launch();
  tapFor({12, -9.5f}, 3);  // the floor's collider: not a body part
  tapFor({-12, 6}, 3);     // nothing at all
  EXPECT_FLOAT_EQ(hp->HPCurrent, 70);
  EXPECT_FALSE(mouse->DragPlayer);
}

TEST_F(MousePosTest, AnyPartCanBeGrabbedDraggedAndThrown) {
  for (const char* name : kParts) {
    SCOPED_TRACE(name);
    launch();
    Rigidbody2D* rb = body(name);
    Vec2 start = rb->position();
    press(start);
    run(0.3f);
    ASSERT_TRUE(mouse->DragPlayer);
    ASSERT_TRUE(mouse->objHit);
    EXPECT_EQ(mouse->objHit->name(), name);
    // Carry it up and to the left; it follows the finger.
    Vec2 target = start + Vec2{-3, 4};
    for (int i = 1; i <= 30; ++i) {
      moveTo(start + (target - start) * (i / 30.f));
      frame();
    }
    run(0.5f);
    EXPECT_LT(Vec2::distance(rb->position(), target), 1.5f);
    // A quick flick to the right and let go: it flies on to the right.
    for (int i = 1; i <= 4; ++i) {
      moveTo(target + Vec2{2.5f * i, 0});
      frame();
    }
    lift();
    frame();
    EXPECT_FALSE(mouse->DragPlayer);
    EXPECT_GT(rb->velocity().x, 5.f);
    EXPECT_FLOAT_EQ(rb->drag(), 0);
    EXPECT_FLOAT_EQ(hp->HPCurrent, 70);
  }
}

TEST_F(MousePosTest, LeftAloneItWandersThenFallsAsleepAndATapWakesIt) {
  launch();
  tapFor(body("Body")->position(), 3);  // wakes the ragdoll
  ASSERT_TRUE(mouse->CheckThungRac);
  std::set<int> seen;
  // The idle clock runs on frames and physics steps alike: 105 of it is about 53 s.
  for (int i = 0; i < 60 * 50 && mouse->aniNV != aniNV::None; ++i) {
    frame();
    seen.insert(static_cast<int>(mouse->aniNV));
  }
  EXPECT_TRUE(seen.count(static_cast<int>(aniNV::Idle)));
  int activities = 0;
  for (int a = 2; a <= 5; ++a) activities += static_cast<int>(seen.count(a));
  EXPECT_GE(activities, 2) << "random activities while awake";
  EXPECT_NE(mouse->aniNV, aniNV::None) << "not asleep after 50 s";
  run(6.f);
  EXPECT_EQ(mouse->aniNV, aniNV::None);
  EXPECT_FALSE(mouse->CheckThungRac);  // limp, the machine stops
  EXPECT_TRUE(mouse->CheckStatus);
  EXPECT_EQ(mouse->pose, "Sleep");
  EXPECT_EQ(mouse->eyes, 1);
  ASSERT_NE(AniMouth::Ins, nullptr);
  EXPECT_EQ(AniMouth::Ins->state(), "MiengNgu");

  tapFor(body("Body")->position(), 3);
  run(0.1f);
  EXPECT_TRUE(mouse->CheckThungRac);
  EXPECT_EQ(mouse->aniNV, aniNV::Idle);
  EXPECT_EQ(mouse->eyes, 0);
  EXPECT_FALSE(mouse->CheckStatus);  // standing joints on again
}

TEST_F(MousePosTest, KnockOutClosesPanelsTwiceCountsTheRoundOpensAPanelAndReviveStandsItUp) {
  for (bool giftBox : {false, true}) {
    SCOPED_TRACE(giftBox ? "gift box" : "knock-out reward");
    launch(3);
    ASSERT_NE(SiliderHP::Ins, nullptr);
    SiliderHP::Ins->OnGitBox = giftBox;
    int closes = 0;
    Ulit::listPanelWins.add(mouse, [&closes] { ++closes; });
    HpBodyCTL::takeDame(65.8f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(mouse->aniNV, aniNV::Die);
    EXPECT_EQ(mouse->eyes, 2);
    EXPECT_FALSE(hp->OnAccept);
    EXPECT_TRUE(MainUi::Ins->IsBoomHatNhan);
    run(0.9f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(SaveData::GetRate(), 3);
    run(1.7f);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(SaveData::GetRate(), 4);
    GameObject* ko = MainUi::Ins->ObjKO.get();
    GameObject* box = MainUi::Ins->ObjGitBox.get();
    ASSERT_TRUE(ko && box);
    EXPECT_EQ(ko->activeSelf(), giftBox);
    EXPECT_EQ(box->activeSelf(), !giftBox);
    EXPECT_TRUE(mouse->CheckStatus);  // collapsed

    mouse->LiveAgain();
    EXPECT_FLOAT_EQ(hp->HPCurrent, 70);
    EXPECT_EQ(mouse->aniNV, aniNV::Idle);
    EXPECT_FALSE(hp->OnAccept);  // the panel's claim turns damage back on
    run(2.f);
    Rigidbody2D* torso = body("Body");
    float tilt = std::fabs(std::remainder(torso->rotation(), 360.f));
    EXPECT_LT(tilt, 15.f);
    EXPECT_GT(torso->position().y, body("FootLeft")->position().y + 2.f);
    EXPECT_GT(torso->position().y, body("FootRight")->position().y + 2.f);
    EXPECT_LT(body("Head")->position().y - torso->position().y, 4.f);
    EXPECT_GT(body("Head")->position().y, torso->position().y + 1.5f);
  }
}

TEST_F(MousePosTest, AtHealthJustAboveTheKnockOutTheNextActivityCheckCollapsesIt) {
  launch();
  tapFor(body("Body")->position(), 3);
  hp->HPCurrent = 4.25f;
  mouse->hpStart = 4.25f;  // no scare pending
  mouse->aniNV = aniNV::Jump;
  mouse->CheckThungRac = true;
  const int before = mouse->knockOuts;
  run(0.1f);
  EXPECT_EQ(mouse->knockOuts, before + 1);
  EXPECT_EQ(mouse->aniNV, aniNV::Die);
}

TEST_F(MousePosTest, HurtByAWeaponItRunsScaredForFiveSecondsThenIdles) {
  launch();
  HpBodyCTL::takeDame(5);
  ASSERT_TRUE(mouse->CheckThungRac);
  run(1.5f);
  EXPECT_TRUE(mouse->AniSoHai == AniSoHai::SoL || mouse->AniSoHai == AniSoHai::SoR);
  run(2.f);
  EXPECT_EQ(mouse->pose, "Walk_fast");
  run(2.f);
  EXPECT_EQ(mouse->aniNV, aniNV::Idle);
  EXPECT_EQ(mouse->hpStart, hp->HPCurrent);  // scare over
}

TEST_F(MousePosTest, InDemoModeEveryActivityJustWalksItBackToTheMiddle) {
  for (float startX : {7.f, -7.f}) {
    SCOPED_TRACE(startX);
    launch();
    mouse->IsVideo = true;
    tapFor(body("Body")->position(), 3);
    mouse->hpStart = hp->HPCurrent;
    // Carry it to the side and put it down.
    press(body("Body")->position());
    run(0.2f);
    for (int i = 1; i <= 40; ++i) {
      moveTo({startX * i / 40.f, -3.5f});
      frame();
    }
    lift();
    run(1.f);
    mouse->aniNV = aniNV::Right;
    ASSERT_GT(std::fabs(body("Body")->position().x), 4.f);
    bool walked = false;
    for (int i = 0; i < 60 * 8 && mouse->aniNV != aniNV::Idle; ++i) {
      frame();
      walked = walked || mouse->pose == (startX > 0 ? "Walk_L" : "Walk_R");
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(mouse->aniNV, aniNV::Idle);
    EXPECT_LT(std::fabs(body("Body")->position().x), 1.2f);
  }
}

// Whatever the finger does, every part stays finite, slow enough, in the field and near the torso.
TEST_F(MousePosTest, RandomisedDragSoakNeverTearsOrFlingsTheRagdoll) {
  launch();
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> far(-3000, 4000), near(0, 1);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  bool held = false;
  int grabs = 0;
  float worstSpeed = 0, worstReach = 0;
  for (int f = 0; f < 6000; ++f) {
    float r = near(rng);
    if (!held && r < 0.08f) {
      // Mostly on a body part, so the drags are real.
      Vec2 p = body(kParts[rng() % 6])->position();
      Vec2 s = near(rng) < 0.8f ? screenOf(p) : Vec2{far(rng), far(rng)};
      Input::feedPointer(true, s);
      held = true;
    } else if (held && r < 0.02f) {
      Input::feedPointer(false, Input::pointerScreen());
      held = false;
    } else if (held) {
      // Flicks, drags far off screen, and long holds in place.
      Vec2 s = Input::pointerScreen();
      float kind = near(rng);
      if (kind < 0.3f) s = {far(rng), far(rng)};
      else if (kind < 0.8f) s = s + Vec2{(near(rng) - 0.5f) * w * 0.4f, (near(rng) - 0.5f) * h * 0.4f};
      Input::feedPointerPosition(s);
    }
    frame();
    if (mouse->DragPlayer && held) ++grabs;
    Rigidbody2D* torso = body("Body");
    Vec2 tp = torso->position();
    ASSERT_TRUE(std::isfinite(tp.x) && std::isfinite(tp.y)) << "frame " << f;
    ASSERT_LT(std::fabs(tp.x), 24.f) << "frame " << f;
    ASSERT_GT(tp.y, -10.f) << "frame " << f;
    ASSERT_LT(tp.y, 20.f) << "frame " << f;
    for (const char* name : kParts) {
      Rigidbody2D* rb = body(name);
      Vec2 p = rb->position(), v = rb->velocity();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y))
          << name << " frame " << f;
      worstSpeed = std::fmax(worstSpeed, v.length());
      worstReach = std::fmax(worstReach, Vec2::distance(p, tp));
      ASSERT_LT(v.length(), 80.f) << name << " frame " << f;
      ASSERT_LT(Vec2::distance(p, tp), 9.f) << name << " frame " << f;
    }
  }
  EXPECT_GT(grabs, 500) << "the soak must really drag";
  // Let go: it stays in the field in one piece and comes back down to the floor.
  Input::feedPointer(false, Input::pointerScreen());
  float lowest = 1e9f;
  for (int f = 0; f < 300; ++f) {
    frame();
    Vec2 tp = body("Body")->position();
    lowest = std::fmin(lowest, tp.y);
    ASSERT_LT(std::fabs(tp.x), 23.f);
    ASSERT_LT(tp.y, 20.f);
    for (const char* name : kParts) ASSERT_LT(Vec2::distance(body(name)->position(), tp), 7.f) << name;
  }
  EXPECT_LT(lowest, -2.f);
  RecordProperty("worstSpeed", std::to_string(worstSpeed));
  RecordProperty("worstReach", std::to_string(worstReach));
}

}  // namespace
}  // namespace bk
