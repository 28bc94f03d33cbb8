/*
 * Follows pooled coins from hand-out to payment: they pass through things for 0.7 s, then turn
 * solid, and pay one gold when they touch the character or when their four seconds end. The
 * fixture supplies a floor, the HUD counter and the effects, and sets the balance to 100 before
 * each test. The tests spawn coins, step fixed frames and read the balance around those two
 * moments, then wait longer to catch a second payment.
 */
#include "game/play/DropCoin.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// Coins from the real template over a floor, with the HUD counter they refresh.
class DropCoinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DropCoin::Install("objCoin");
    TemplateCatalog::registerAll(rt);
    floor = rt.activeScene().createObject("Ground");
    floor->setTag(std::string(Ulit::Ground));
    floor->transform().setPosition({0, -8, 0});
    floor->addComponent<BoxCollider2D>().setSize({60, 4});  // top at y = -6
    Canvas& canvas = Canvas::create(rt.activeScene(), "Canvas");
    // Switched off while MainUi and its text are attached, so textGold is already set when the
    // canvas comes on.
    canvas.gameObject().setActive(false);
    ui = &canvas.gameObject().addComponent<MainUi>();
    ui->textGold = &canvas.gameObject().addComponent<Text>();
    canvas.gameObject().setActive(true);
    fx = &rt.activeScene().createObject("Controllers")->addComponent<CreateEffect>();
    SaveData::SetCoindGold(100);
  }

  // A coin at p, thrown straight up at vy instead of its random launch.
  GameObject* coinAt(Vec3 p, float vy) {
    // No frame runs between the spawn and the new velocity, so the random launch never moves the
    // coin.
    GameObject* c = rt.pool().spawn("objCoin", p, {0, 0, 0});
    c->getComponent<Rigidbody2D>()->setVelocity({0, vy});
    return c;
  }
  void frame() { rt.frame(1.f / 60); }
  void run(float seconds) {
    // The small margin keeps rounding in t from adding a frame at the end. A length that is not a
    // whole number of frames is rounded up.
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) frame();
  }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  GameObject* floor = nullptr;
  MainUi* ui = nullptr;
  CreateEffect* fx = nullptr;
};

TEST_F(DropCoinTest, UntouchedCoinLandsOnTheGroundAndIsPaidOnceAfterFourSeconds) {
  GameObject* coin = coinAt({0, 0, 0}, 3);
  auto* drop = coin->getComponent<DropCoin>();
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(coin->getComponent<Collider2D>()->isTrigger());
  run(0.75f);
  EXPECT_FALSE(coin->getComponent<Collider2D>()->isTrigger()) << "solid after 0.7 s";
  run(2.5f);
  ASSERT_TRUE(coin->activeInHierarchy());
  EXPECT_EQ(coin->transform().parent(), &floor->transform()) << "rests parented to the ground";
  EXPECT_TRUE(coin->getComponent<Rigidbody2D>()->isKinematic());
  // A moving floor carries its coins.
  floor->transform().setPosition({1, -8, 0});
  frame();
  EXPECT_NEAR(coin->transform().position().x, 1, 1e-3f);
  // With this step about 3.87 s have passed (0.75 + 2.5 + one frame + 0.6). The 0.2 s further down
  // lead to about 4.07 s, just over the payment time.
  run(0.6f);
  EXPECT_TRUE(coin->activeInHierarchy()) << "still there just before 4 s";
  EXPECT_EQ(SaveData::GetCoindGold(), 100);
  run(0.2f);
  EXPECT_FALSE(coin->activeInHierarchy());
  EXPECT_EQ(SaveData::GetCoindGold(), 101);
  EXPECT_EQ(ui->textGold->text(), "101");
  EXPECT_EQ(rt.pool().activeCount(fx->ObjCoin), 1) << "sparkle";
  EXPECT_EQ(rt.pool().activeCount(fx->ObjTextCoin), 1) << "floating coin text";
  // A coin still parented to the floor would keep moving with it while it lies in the pool.
  EXPECT_EQ(coin->transform().parent(), nullptr);
  // Back in the pool it is a dynamic trigger again, ready for the next hand-out.
  EXPECT_TRUE(coin->getComponent<Collider2D>()->isTrigger());
  EXPECT_FALSE(coin->getComponent<Rigidbody2D>()->isKinematic());
  // Longer than a full coin timer, so one left running would pay a second time here.
  run(5);
  EXPECT_EQ(SaveData::GetCoindGold(), 101);
}

TEST_F(DropCoinTest, TouchingTheCharacterPaysOnceButNotWhileStillATrigger) {
  struct Case {
    const char* what;
    const char* tag;
  };
  const Case cases[] = {{"torso", "Body"}, {"limb", "!Body"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* part = rt.activeScene().createObject("Part");
    part->setTag(c.tag);
    part->transform().setPosition({0, -3, 0});
    part->addComponent<BoxCollider2D>().setSize({3, 1});
    // Read anew for each case, because the gold paid in the first one stays in the balance.
    const int before = SaveData::GetCoindGold();
    // Starts inside the part: the trigger phase lets it pass; it falls back onto it once solid.
    GameObject* coin = coinAt({0, -3, 0}, 12);
    run(0.5f);
    EXPECT_TRUE(coin->activeInHierarchy()) << "a touch during the first 0.7 s does not collect";
    run(1.5f);
    EXPECT_FALSE(coin->activeInHierarchy());
    EXPECT_EQ(SaveData::GetCoindGold(), before + 1);
    run(3);  // the 4 s timer ended with the hand-out
    EXPECT_EQ(SaveData::GetCoindGold(), before + 1);
    // Both cases use the same spot, so a part left behind would also catch the next coin.
    GameObject::destroy(part);
    frame();
  }
}

TEST_F(DropCoinTest, FiftyCoinsPayFiftyWhateverTheirPath) {
  // Five coins start in each of ten columns, from x = -5 to 4, and keep their random launch. No
  // character part exists here, so the timer pays them all: 100 + 50 = 150.
  for (int i = 0; i < 50; ++i) rt.pool().spawn("objCoin", {static_cast<float>(i % 10) - 5, 0, 0}, {0, 0, 0});
  run(4.2f);
  EXPECT_EQ(rt.pool().activeCount("objCoin"), 0);
  EXPECT_EQ(SaveData::GetCoindGold(), 150);
}

}  // namespace
}  // namespace bk
