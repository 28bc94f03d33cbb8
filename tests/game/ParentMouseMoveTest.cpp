/*
 * Checks a blade that hangs from the pointer on springs, first alone in a small hand-built scene,
 * then as a weapon placed in the game scene. The first fixture feeds world points to Input as
 * screen points, steps a frame and reads back the blade's springs, velocity and flags. Its damage
 * test skips the physics step and hands contacts straight to the handlers. The last test follows
 * one blade through placing, carrying, cutting, dropping and retaking, so its steps depend on the
 * ones before them.
 */
#include "game/character/ParentMouseMove.hpp"

#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/OnDragMouse.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/Ulit.hpp"
#include "support/GameScene.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// A spring-hung blade, the finger, a torso to cut and the health pool.
class ParentMouseMoveTest : public ::testing::Test {
 protected:
  // The camera is made first because pointerAt() converts through Camera::main(). The blade is
  // created inactive so that its limits and three springs are assigned before setActive(true)
  // wakes it.
  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    GameObject* cam = rt.activeScene().createObject("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>();
    GameObject* controllers = rt.activeScene().createObject("Controllers");
    hp = &controllers->addComponent<HpBodyCTL>();
    ui = &controllers->addComponent<MainUi>();
    torso = rt.activeScene().createObject("Body");
    torso->setTag(std::string(Ulit::BodyN));
    torso->transform().setPosition({6, 0, 0});
    torso->addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
    torso->addComponent<BoxCollider2D>().setSize({2, 3});
    blade = rt.activeScene().createObject("Blade", nullptr, false);
    blade->addComponent<Rigidbody2D>();
    blade->addComponent<BoxCollider2D>().setSize({0.5f, 3});
    move = &blade->addComponent<ParentMouseMove>();
    move->index_Level = 1;
    move->MaxCurrentY = -2;
    SpringJoint2D* s[3];
    for (auto*& j : s) {
      j = &blade->addComponent<SpringJoint2D>();
      j->setFrequency(3);
    }
    move->springJoint_One = s[0];
    move->springJoint_Two = s[1];
    move->springJoint_Three = s[2];
    blade->setActive(true);
    frame();
  }
  void TearDown() override { Input::reset(); }
  void frame() { rt.frame(1.f / 60); }
  // Input takes screen points, so the world point is projected through the main camera. The tests
  // call frame() afterwards so that the blade gets to read it.
  void pointerAt(Vec2 w, bool down) { Input::feedPointer(down, Camera::main()->worldToScreen({w.x, w.y, 0})); }
  bool on(const Ref<SpringJoint2D>& j) { return j->enabled(); }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  HpBodyCTL* hp = nullptr;
  MainUi* ui = nullptr;
  GameObject* torso = nullptr;
  GameObject* blade = nullptr;
  ParentMouseMove* move = nullptr;
};

TEST_F(ParentMouseMoveTest, HeldByTheFingerItHangsOnTwoSpringsWhoseAnchorsStayAboveTheLimit) {
  EXPECT_FALSE(on(move->springJoint_One) || on(move->springJoint_Two) || on(move->springJoint_Three));
  pointerAt({0, 0}, true);
  frame();
  ASSERT_TRUE(move->check);
  EXPECT_TRUE(on(move->springJoint_One) && on(move->springJoint_Two));
  EXPECT_FALSE(on(move->springJoint_Three));
  // The finger goes below the limit of -2: x = 3 passes through to the anchor, while y = -6 is
  // raised to -2.
  pointerAt({3, -6}, true);
  frame();
  Vec2 a = move->springJoint_One->connectedAnchor();
  EXPECT_NEAR(a.x, 3, 1e-3f);
  EXPECT_NEAR(a.y, -2, 1e-3f);  // not below MaxCurrentY
  // Flung hard, it is held to its speed limits while held.
  blade->getComponent<Rigidbody2D>()->setVelocity({200, -200});
  // The limits are applied during the frame, so it must run between setting the velocity and
  // reading it. The throw pushes x against Max and y against Min.
  frame();
  Vec2 v = blade->getComponent<Rigidbody2D>()->velocity();
  EXPECT_LE(v.x, move->Max + 1e-3f);
  EXPECT_GE(v.y, move->Min - 1e-3f);
  pointerAt({3, -6}, false);
  frame();
  EXPECT_FALSE(move->check);
  EXPECT_FALSE(on(move->springJoint_One) || on(move->springJoint_Two));
}

TEST_F(ParentMouseMoveTest, APanelTakingThePointerLetsTheBladeGo) {
  pointerAt({0, 0}, true);
  frame();
  ASSERT_TRUE(move->check);
  // The pointer stays down here, so the release can only come from the HUD's flag.
  ui->IsClick = true;
  frame();
  EXPECT_FALSE(move->check);
  EXPECT_TRUE(move->IsClick);
  EXPECT_FALSE(on(move->springJoint_One) || on(move->springJoint_Two) || on(move->springJoint_Three));
}

TEST_F(ParentMouseMoveTest, CutsWhenSwungWhileHeldOrWhenItArrivesFast) {
  struct Case {
    const char* what;
    bool held, boolDamage, boolStore;
    float vy;
    const char* tag;
    bool cuts;
  };
  // Held rows depend on boolDamage and loose rows on boolStore. A held blade cuts even at speed 0,
  // and -30 does not help it when boolDamage is off. A loose one needs speed in either direction:
  // 25 up or down cuts, 5 does not.
  const Case cases[] = {
      {"swung while held", true, true, false, 0, "Body", true},
      {"held, on a limb", true, true, false, 0, "!Body", true},
      {"held, a blade that does not cut by hand", true, false, true, -30, "Body", false},
      {"loose and falling fast", false, true, true, -25, "Body", true},
      {"loose and flying up fast", false, true, true, 25, "Body", true},
      {"loose and slow", false, true, true, -5, "Body", false},
      {"loose, a blade that only cuts by hand", false, true, false, -30, "Body", false},
      {"something that is not the character", true, true, true, -30, "ground", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restored for each row, or damage from an earlier cut would carry over into the next
    // expectation. No frame runs inside the loop, so the value given to check is not recomputed
    // from the pointer.
    hp->HPCurrent = 70;
    hp->OnAccept = true;
    move->check = c.held;
    move->boolDamage = c.boolDamage;
    move->boolStore = c.boolStore;
    blade->getComponent<Rigidbody2D>()->setVelocity({0, c.vy});
    torso->setTag(c.tag);
    Contact contact;
    contact.other = torso;
    // The torso stands still, so the relative velocity is the blade's own with its sign turned:
    // falling at -25 arrives as +25.
    contact.relativeVelocity = {0, -c.vy};
    move->onCollisionEnter(contact);
    EXPECT_NEAR(hp->HPCurrent, c.cuts ? 70 - move->DamageData : 70, 1e-4f);
  }
  // With zero damage the cutting and non-cutting rows would expect the same 70, and the table
  // would prove nothing.
  EXPECT_GT(move->DamageData, 0);
}

TEST_F(ParentMouseMoveTest, BrushingTheAnimatedFigureStingsAndAStoppedPropStartsAtRest) {
  GameObject* figure = rt.activeScene().createObject("Figure");
  figure->setTag(std::string(Ulit::CharacAni));
  Contact contact;
  contact.other = figure;
  move->onTriggerEnter(contact);
  EXPECT_NEAR(hp->HPCurrent, 70 - ParentMouseMove::FigureDamage, 1e-4f);

  GameObject* prop = rt.activeScene().createObject("Prop", nullptr, false);
  auto& rb = prop->addComponent<Rigidbody2D>();
  prop->addComponent<BoxCollider2D>();
  auto& stopper = prop->addComponent<OnDragMouse>();
  prop->setActive(true);
  rb.setVelocity({12, 7});
  frame();
  // Shows that the throw survives a frame while the component is on, so the zero below comes from
  // switching it off and on; no frame runs in between.
  ASSERT_GT(rb.velocity().x, 11.f);
  stopper.setEnabled(false);
  stopper.setEnabled(true);
  EXPECT_FLOAT_EQ(rb.velocity().x, 0);
  EXPECT_FLOAT_EQ(rb.velocity().y, 0);
}

// The spring blade, the Other category's sixth weapon, in the game scene.
class SpringBladeTest : public test::GameScene {
 protected:
  std::vector<GameObject*> blades() {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : MainGame::Ins->SpwamType_Two)
      if (GameObject* g = r.get(); g && g->activeInHierarchy() && g->getComponent<ParentMouseMove>()) out.push_back(g);
    return out;
  }
};

TEST_F(SpringBladeTest, PlacedUnderTheFingerItHangsThereCutsWhenSwungAndWaitsWhereItFellToBeTakenAgain) {
  select(6, 6);
  press({12, 2});
  frame();
  ASSERT_EQ(blades().size(), 1u);
  GameObject* blade = blades()[0];
  auto* move = blade->getComponent<ParentMouseMove>();
  EXPECT_TRUE(move->check) << "the press that placed it holds it";
  EXPECT_TRUE(move->springJoint_One->enabled() && move->springJoint_Two->enabled());
  EXPECT_FALSE(move->springJoint_Three->enabled());
  EXPECT_FLOAT_EQ(move->DamageData, 3) << "its own damage record";
  // Carried, it hangs straight down from the finger at its loop.
  for (int i = 1; i <= 20; ++i) {
    // Twenty steps of 0.2 take the finger from x = 12 to x = 8, the point the loop is measured
    // against below.
    moveTo({12 - 0.2f * i, 2});
    frame();
  }
  run(3.f);
  Vec2 held = move->springJoint_One->anchor();
  Vec3 loop = blade->transform().transformPoint({held.x, held.y, 0});
  EXPECT_LT(Vec2::distance(loop.xy(), {8, 2}), 0.6f);
  // remainder() folds the angle into -180 to 180, so a lean of 350 degrees counts as -10 and
  // passes.
  EXPECT_LT(std::fabs(std::remainder(blade->transform().eulerAngles().z, 360.f)), 15.f) << "hanging straight";

  // Swept through the character: it swishes and cuts.
  for (int i = 0; i <= 30; ++i) {
    moveTo({8 - 0.55f * i, -1.2f});
    frame();
  }
  run(0.3f);
  EXPECT_GE(move->cuts, 1);
  ASSERT_FALSE(dealt.empty());
  EXPECT_FLOAT_EQ(dealt.front(), 3);

  // Let go, it drops and stays where it lands.
  lift();
  frame();
  EXPECT_FALSE(move->check);
  EXPECT_FALSE(move->springJoint_One->enabled() || move->springJoint_Two->enabled());
  run(3.f);
  EXPECT_TRUE(blade->activeInHierarchy());
  EXPECT_LT(blade->transform().position().y, -6.f) << "on the floor";

  // Pressed on where it lies, the same blade comes back into the finger.
  Vec3 lying = blade->transform().transformPoint({0, -1.f, 0});
  // The local point was turned into world space so that the press lands on the blade however it
  // came to rest.
  press(lying.xy());
  frame();
  EXPECT_TRUE(move->check);
  EXPECT_EQ(blades().size(), 1u);
  lift();
  frame();
  // A press elsewhere on the field brings a blade there; the old one goes.
  press({-14, 4});
  frame();
  ASSERT_EQ(blades().size(), 1u);
  EXPECT_NE(blades()[0], blade);
  EXPECT_FALSE(blade->activeInHierarchy());
  EXPECT_TRUE(blades()[0]->getComponent<ParentMouseMove>()->check);
  lift();
  frame();
}

}  // namespace
}  // namespace bk
