#include "game/character/MousePos.hpp"

#include <gtest/gtest.h>

#include <box2d/b2_common.h>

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
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/RotationBody.hpp"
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

  // The game scene with the finger alone; `live`: the animated figure has been tapped away and the
  // ragdoll stands where it landed.
  void launch(int rounds = 0, bool live = true) {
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
    if (!live) return;
    tapFor(body("Body")->position(), 3);
    run(2.f);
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
  // Grabs `name`, carries it to `to` in half a second and keeps holding it there.
  Rigidbody2D* carry(const char* name, Vec2 to) {
    Rigidbody2D* rb = body(name);
    Vec2 from = rb->position();
    press(from);
    run(0.3f);
    for (int i = 1; i <= 30; ++i) {
      moveTo(from + (to - from) * (i / 30.f));
      frame();
    }
    return rb;
  }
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

TEST_F(MousePosTest, ATapOnTheAnimatedFigureOnlyHandsOverTheRagdollWhichHopsAndLandsStanding) {
  launch(0, false);
  ASSERT_NE(ChangeAni::Ins, nullptr);
  ASSERT_TRUE(ChangeAni::Ins->isActiveAni);
  float homeY = body("Body")->position().y;
  tapFor(body("Body")->position(), 3);
  EXPECT_FALSE(ChangeAni::Ins->isActiveAni);
  EXPECT_TRUE(mouse->CheckThungRac);
  float peak = homeY;
  for (int i = 0; i < 120; ++i) {
    frame();
    peak = std::fmax(peak, body("Body")->position().y);
  }
  EXPECT_FLOAT_EQ(hp->HPCurrent, 70) << "the press was on the figure: no kick, no damage";
  EXPECT_GT(peak, homeY + 1.5f) << "a hop";
  EXPECT_LT(peak, homeY + 6.f);
  EXPECT_NEAR(body("Body")->position().y, homeY, 0.5f) << "back on its feet";
  EXPECT_GT(body("Head")->position().y, body("Body")->position().y + 1.5f);
  // The next tap is a tap on the ragdoll.
  tapFor(body("Body")->position(), 3);
  EXPECT_FLOAT_EQ(hp->HPCurrent, 63);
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

TEST_F(MousePosTest, HeldByTheHeadTheBodyHangsStraightBelowItOnceTheSwingDiesDown) {
  launch();
  Rigidbody2D* head = carry("Head", {9, 6});
  ASSERT_TRUE(mouse->DragPlayer);
  run(6.f);
  Vec2 d = body("Body")->position() - head->position();
  EXPECT_LT(d.y, -2.f) << "the torso hangs under the head";
  float fromVertical = std::atan2(std::fabs(d.x), -d.y) * 57.2958f;
  EXPECT_LT(fromVertical, 4.f);
  EXPECT_TRUE(mouse->CheckStatus) << "no standing joint holds it up while it hangs";
  EXPECT_LT(Vec2::distance(head->position(), {9, 6}), 0.2f);
  // Let go, it stands up again on the floor.
  lift();
  run(3.f);
  EXPECT_FALSE(mouse->CheckStatus);
  EXPECT_LT(std::fabs(std::remainder(body("Body")->rotation(), 360.f)), 15.f);
}

TEST_F(MousePosTest, DraggedAnywhereOnTheFieldThePartEndsUnderTheFinger) {
  struct Case {
    const char* part;
    Vec2 finger, expected;
  };
  const Case cases[] = {
      {"Head", {15, 9}, {15, 9}},            // toward the top right corner
      {"Body", {-19, 11}, {-19, 11}},        // high up at the far left
      {"HandRight", {19, -7}, {19, -7}},     // low at the right
      {"FootLeft", {2, 11.8f}, {2, 11.8f}},  // just under the top of the view
      {"Body", {-6, -12}, {-6, -7.1f}},      // under the floor: it lies on it (its lowest spot)
      {"Head", {60, 30}, {21, 12}},          // a mouse outside the window: the nearest point of the field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " to " + std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y));
    launch();
    Rigidbody2D* rb = carry(c.part, c.finger);
    run(2.f);
    EXPECT_LT(Vec2::distance(rb->position(), c.expected), 0.3f);
    ASSERT_NE(mouse->finger().fingerBody(), nullptr);
    EXPECT_GE(mouse->finger().fingerBody()->position().y, CharacterFinger::FloorLimit - 1e-3f)
        << "the finger never takes a part under the lowest height";
    for (const char* name : kParts) EXPECT_LT(Vec2::distance(body(name)->position(), rb->position()), 7.f) << name;
    lift();
    frame();
  }
}

TEST_F(MousePosTest, TheRollTurnsTheCharacterRootAWholeTurnAboutTheTorso) {
  launch();
  tapFor(body("Body")->position(), 3);
  run(3.f);
  mouse->hpStart = hp->HPCurrent;
  GameObject* root = mouse->ParentBody.get();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root, body("Body")->gameObject().transform().parent()
                      ? &body("Body")->gameObject().transform().parent()->gameObject()
                      : nullptr);
  mouse->aniNV = aniNV::Rota;
  float turned = 0, last = body("Body")->rotation(), rootFarthest = 0;
  bool headUnder = false;
  for (int i = 0; i < 70; ++i) {
    frame();
    float a = body("Body")->rotation();
    turned += std::remainder(a - last, 360.f);
    last = a;
    float z = std::remainder(root->transform().eulerAngles().z, 360.f);
    rootFarthest = std::fmax(rootFarthest, std::fabs(z));
    headUnder = headUnder || body("Head")->position().y < body("Body")->position().y - 2;
    for (const char* name : kParts)
      ASSERT_LT(Vec2::distance(body(name)->position(), body("Body")->position()), 5.f) << name << " frame " << i;
  }
  EXPECT_GT(rootFarthest, 170.f) << "the root itself is turned";
  EXPECT_NEAR(turned, -360.f, 30.f) << "one whole turn, clockwise";
  EXPECT_TRUE(headUnder) << "upside down half way";
  // Done: the root is back at rest and the character carries on standing.
  EXPECT_NEAR(std::remainder(root->transform().eulerAngles().z, 360.f), 0.f, 1e-3f);
  EXPECT_NEAR(root->transform().position().x, 0.f, 1e-4f);
  EXPECT_NEAR(root->transform().position().y, 0.f, 1e-4f);
  run(2.f);
  EXPECT_LT(std::fabs(std::remainder(body("Body")->rotation(), 360.f)), 20.f);
  EXPECT_GT(body("Head")->position().y, body("Body")->position().y + 1.5f);
}

TEST_F(MousePosTest, TheHeadShakeAndTheScaredTrembleTiltTheFaceNotTheHeadsBody) {
  launch();
  RotationBody* head = RotationBody::Ins;
  ASSERT_NE(head, nullptr);
  GameObject* face = head->ObjParenBody.get();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(face, &head->gameObject());
  EXPECT_EQ(face->transform().parent(), &head->gameObject().transform());
  ASSERT_NE(head->eyesBody.get(), nullptr);
  EXPECT_EQ(head->eyesBody->transform().parent(), &face->transform()) << "the eyes tilt with the face";

  // Hurt, it runs scared, and its face trembles: a new tilt every step.
  HpBodyCTL::takeDame(5);
  std::set<int> tilts;
  int running = 0;
  for (int i = 0; i < 120; ++i) {
    frame();
    bool run = mouse->AniSoHai == AniSoHai::SoL || mouse->AniSoHai == AniSoHai::SoR;
    running = run ? running + 1 : 0;
    if (running > 2)  // the first step of the run only picks the way
      tilts.insert(static_cast<int>(std::lround(std::remainder(face->transform().localEulerAngles().z, 360.f))));
  }
  EXPECT_GE(tilts.size(), 3u) << "trembling";
  for (int t : tilts) EXPECT_TRUE(std::abs(t) >= 5 && std::abs(t) <= 50) << t;

  // The shake after a fall tilts the face too, and leaves the head's body to its joints.
  launch();
  head = RotationBody::Ins;
  face = head->ObjParenBody.get();
  float bodyAngle = body("Head")->rotation();
  head->checkGround = true;
  frame();
  EXPECT_NEAR(face->transform().eulerAngles().z, 30.f, 1e-3f);
  EXPECT_NEAR(body("Head")->rotation(), bodyAngle, 2.f);
}

TEST_F(MousePosTest, WhirledRoundByAHandItIsHurtWhereItStrikesTheFloor) {
  launch(1);
  carry("HandLeft", {0, 0});
  run(2.f);
  EXPECT_FLOAT_EQ(hp->HPCurrent, 70) << "hanging still hurts nothing";
  float fastest = 0;
  for (int i = 0; i < 240; ++i) {
    float a = i * 0.5f;
    moveTo({6 * std::cos(a), -2 + 6 * std::sin(a)});
    frame();
    for (const char* name : kParts) fastest = std::fmax(fastest, std::fabs(body(name)->angularVelocity()));
  }
  EXPECT_GT(fastest, 1000.f) << "the parts really spin";
  EXPECT_LT(hp->HPCurrent, 70.f) << "a part spinning into the floor hurts";
  EXPECT_NEAR(std::remainder(70 - hp->HPCurrent, 0.2f), 0, 1e-3f) << "0.2 a strike after the first round";
}

// Whatever the finger does, every part stays finite, slow enough, in the field and near the torso.
// The drag has no speed limit: while the finger carries the character a part may move as fast as
// one physics step lets a body travel (Box2D's own limit, 2 units a step), plus what a part turning
// as fast as a step lets it (a quarter turn) may pass on when its rim strikes the floor, and no
// faster; a second after the finger lets go for good nothing flies faster than 80.
TEST_F(MousePosTest, RandomisedDragSoakNeverTearsOrFlingsTheRagdoll) {
  launch();
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> far(-3000, 4000), near(0, 1);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float torsoRim = 0.5f * std::hypot(2.2f, 2.8f);  // the farthest point of any part from its centre
  const float stepSpeed = (b2_maxTranslation + b2_maxRotation * torsoRim) / Time::fixedDeltaTime();
  bool held = false;
  int grabs = 0;
  float worstSpeed = 0, worstFreeSpeed = 0, worstReach = 0;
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
      ASSERT_LE(v.length(), stepSpeed) << name << " frame " << f;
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
    for (const char* name : kParts) {
      ASSERT_LT(Vec2::distance(body(name)->position(), tp), 7.f) << name;
      if (f < 60) continue;
      float v = body(name)->velocity().length();
      worstFreeSpeed = std::fmax(worstFreeSpeed, v);
      ASSERT_LT(v, 80.f) << name << " frame " << f;
    }
  }
  EXPECT_LT(lowest, -2.f);
  // And it calms down: the physics made up no energy of its own.
  for (const char* name : kParts) EXPECT_LT(body(name)->velocity().length(), 20.f) << name;
  RecordProperty("worstSpeed", std::to_string(worstSpeed));
  RecordProperty("worstFreeSpeed", std::to_string(worstFreeSpeed));
  RecordProperty("worstReach", std::to_string(worstReach));
}

}  // namespace
}  // namespace bk
