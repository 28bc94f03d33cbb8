#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Contact.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/character/MousePos.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/RecyclevBin.hpp"
#include "game/weapons/food/AutoRenderEdgeCollider2d.hpp"
#include "game/weapons/food/BulletDuaHau.hpp"
#include "game/weapons/food/ColliderActive.hpp"
#include "game/weapons/food/CreamChild.hpp"
#include "game/weapons/food/GitBoxEvent.hpp"
#include "game/weapons/food/HatNgo.hpp"
#include "game/weapons/food/IceCream.hpp"
#include "game/weapons/food/watermelon.hpp"
#include "support/LiveGameScene.hpp"

namespace bk {
namespace {

class FoodTest : public test::LiveGameScene {
 protected:
  // A record's damage as the props load it.
  static float record(int n) { return DataDamage::Load(n).damage; }
  // A contact as the physics reports one, for handlers driven by hand.
  static Contact touching(GameObject* other) {
    Contact c;
    c.other = other;
    return c;
  }
};

TEST_F(FoodTest, AHotDogIsEatenOnceAndTheEighthBurstsTheTorsoOnceThenTheCharacterComesBackForMoreWeapons) {
  ASSERT_NE(RecyclevBin::Ins, nullptr);
  GameObject* root = find("Body")->transform().parent() ? &find("Body")->transform().parent()->gameObject() : nullptr;
  ASSERT_NE(root, nullptr);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    int eaten = SaveData::GetTypeAchievment_Fire();
    // Dropped onto the top of the head wherever the character now stands.
    GameObject* dog = spawn("ObjXucXich", at("Head") + Vec2{0, 1.6f}, {0, -6});
    ASSERT_NE(dog, nullptr);
    ASSERT_TRUE(runUntil([&] { return !dog->activeInHierarchy(); }, 2));
    run(0.1f);
    EXPECT_EQ(SaveData::GetTypeAchievment_Fire(), eaten + 1);
    EXPECT_EQ(active("fxXucXich_e1"), 0);  // eaten, not split
    if (n < 8) {
      EXPECT_EQ(Body::Ins->DemSoLanAN, n);
    }
  }
  // The eighth: the torso floats up in its poison cloud, bursts for 20 and the character is gone.
  ASSERT_TRUE(runUntil([&] { return !root->activeSelf(); }, 2));
  EXPECT_EQ(std::count(dealt.begin(), dealt.end(), 20.f), 1);
  EXPECT_FALSE(game->BodyTarget->activeInHierarchy());
  dealt.clear();
  // Three seconds later the bin brings a fresh character back, on its feet where it started.
  run(2.8f);
  EXPECT_FALSE(root->activeSelf());
  ASSERT_TRUE(runUntil([&] { return root->activeSelf() && !RecyclevBin::Ins->renewing(); }, 3));
  EXPECT_EQ(RecyclevBin::Ins->renewals, 1);
  EXPECT_EQ(Body::Ins->DemSoLanAN, 0);
  EXPECT_TRUE(dealt.empty());
  for (size_t i = 0; i < RecyclevBin::Ins->ChildPL.size(); ++i)
    EXPECT_LT(
        Vec2::distance(RecyclevBin::Ins->ChildPL[i]->transform().position().xy(), RecyclevBin::Ins->vector3Pos[i].xy()),
        0.6f)
        << RecyclevBin::Ins->ChildPL[i]->name();
  // And weapons can be placed again.
  game->SelectWeapon(5, 2);
  size_t props = game->SpwamType_Two.size();
  tap(at("Body") + Vec2{-9, 4});
  EXPECT_EQ(game->SpwamType_Two.size(), props + 1);
}

TEST_F(FoodTest, TheBurstThatKnocksTheCharacterOutLeavesItToTheKnockOutPanelWhoseReviveShowsItAgain) {
  GameObject* root = &find("Body")->transform().parent()->gameObject();
  hp->HPCurrent = 20;  // the burst's 20 is a knock-out
  for (int n = 0; n < 8; ++n) Body::Ins->ActionAnXucXich();
  ASSERT_TRUE(runUntil([&] { return !root->activeSelf(); }, 2));
  EXPECT_LE(hp->HPCurrent, HpBodyCTL::KnockOutHp);
  run(5);
  EXPECT_FALSE(root->activeSelf());  // the bin leaves a knocked-out character alone
  EXPECT_EQ(RecyclevBin::Ins->renewals, 0);
  MousePos::Ins->LiveAgain();  // the knock-out reward's claim
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(game->BodyTarget->activeInHierarchy());
}

TEST_F(FoodTest, TomatoesAndSausagesSplatOnTheirFirstContactForTheDamageEachSurfaceGives) {
  struct Case {
    const char* what;
    const char* templ;
    const char* target;  // a part, or nothing for the floor
    float records;       // how many records of damage the splat deals
    bool halves;
  };
  // Only recorded, the hits leave the ragdoll standing still for the next case.
  HpBodyCTL::takeDame.set(recorder, [this](float d) { dealt.push_back(d); });
  const Case cases[] = {
      {"tomato on the floor", "ObjCaChua", nullptr, 1, false},
      {"tomato on the torso (\"Body\")", "ObjCaChua", "Body", 2, false},
      {"tomato on a hand (\"!Body\")", "ObjCaChua", "HandLeft", 1, false},
      {"sausage on the floor", "ObjXucXich", nullptr, 0, true},
      {"sausage on the torso", "ObjXucXich", "Body", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dealt.clear();
    // Thrown level at the torso, dropped onto a hand, dropped on the floor far from the character.
    bool torso = c.target && std::string(c.target) == "Body";
    Vec2 from = !c.target ? Vec2{-14, -7.2f} : at(c.target) + (torso ? Vec2{-2.4f, 0.5f} : Vec2{0, 1.2f});
    GameObject* prop = spawn(c.templ, from, !c.target ? Vec2{0, -8} : torso ? Vec2{16, 0} : Vec2{0, -12});
    int level = prop->getComponent<ColliderActive>()->index_Level;
    ASSERT_TRUE(runUntil([&] { return !prop->activeInHierarchy(); }, 2));
    // The prop's own splat only; pieces that land later may bruise the character further.
    float own = 0;
    for (float d : dealt)
      if (std::fabs(d - record(level)) < 1e-4f) own += d;
    EXPECT_NEAR(own, c.records * record(level), 1e-4f) << ::testing::PrintToString(dealt);
    EXPECT_EQ(active("fxXucXich_e1") == 1 && active("fxXucXich_e2") == 1, c.halves);
    run(1.5f);
  }
}

TEST_F(FoodTest, SausageHalvesLeaveAtFiveUnitsASecondEachWay) {
  GameObject* dog = spawn("ObjXucXich", {-14, -7.4f}, {0, -3});
  ASSERT_TRUE(runUntil([&] { return !dog->activeInHierarchy(); }, 2));
  // The two halves leave along the unturned sausage, right x 5 and right x -5.
  std::vector<float> vx;
  for (const auto& g : rt.activeScene().objects())
    if (g->activeInHierarchy() && (g->templateName() == "fxXucXich_e1" || g->templateName() == "fxXucXich_e2"))
      vx.push_back(g->getComponent<Rigidbody2D>()->velocity().x);
  ASSERT_EQ(vx.size(), 2u);
  EXPECT_NEAR(std::fabs(vx[0]), 5, 1);
  EXPECT_NEAR(std::fabs(vx[1]), 5, 1);
  EXPECT_LT(vx[0] * vx[1], 0);
  EXPECT_TRUE(dealt.empty());  // the floor: no damage
}

TEST_F(FoodTest, AShellHurtsOnceForItsHitAndOnceForEveryPartItsBurstReaches) {
  // Fired level at the torso from the left.
  GameObject* shell = spawn("ObjBulletDuaHau", at("Body") + Vec2{-3, 0});
  auto* b = shell->getComponent<BulletDuaHau>();
  b->Speed = 14;
  b->onEnable();
  ASSERT_TRUE(runUntil([&] { return !b->dames; }, 1));
  EXPECT_EQ(dealt.size(), 1u);  // the direct hit
  EXPECT_FLOAT_EQ(dealt.front(), b->DamageData.damage);
  ASSERT_TRUE(runUntil([&] { return !shell->activeInHierarchy(); }, 1.5f));
  ASSERT_GT(b->lastBurstParts, 0);
  EXPECT_EQ(static_cast<int>(dealt.size()), 1 + b->lastBurstParts);
  EXPECT_EQ(active("fxDuaHau"), 1);

  // A shell that never touches anything never bursts.
  GameObject* lone = spawn("ObjBulletDuaHau", {0, 40});
  lone->getComponent<Rigidbody2D>()->setGravityScale(0);
  run(2);
  EXPECT_TRUE(lone->activeInHierarchy());
}

TEST_F(FoodTest, TheHeldBazookaLobsAShellFromItsMuzzleEveryInterval) {
  game->SelectWeapon(5, 1);
  press({-12, 2});
  frame();
  GameObject* gun = game->objGameOne.get();
  ASSERT_NE(gun, nullptr);
  auto* w = gun->getComponent<watermelon>();
  ASSERT_NE(w, nullptr);
  run(w->timeBulletOut * 3.5f);
  EXPECT_EQ(w->shots, 3);
  EXPECT_GE(active("ObjBulletDuaHau"), 1);
  lift();
  run(0.3f);
  EXPECT_FALSE(gun->activeInHierarchy());
}

TEST_F(FoodTest, TheConeHurtsOnlyAfterEveryScoopHasComeOffTopDownAndItsColliderFollowsItsLook) {
  game->SelectWeapon(5, 4);
  tap(at("Body") + Vec2{-9, 3});
  GameObject* cone = game->objWeaponFive.get();
  ASSERT_NE(cone, nullptr);
  auto* ic = cone->getComponent<IceCream>();
  auto* rb = cone->getComponent<Rigidbody2D>();
  auto* poly = cone->getComponent<PolygonCollider2D>();
  ASSERT_TRUE(ic && rb && poly);
  GameObject* torso = find("Body");
  CreamChild* scoops[3];
  for (int i = 0; i < 3; ++i) scoops[i] = cone->transform().child(i)->gameObject().getComponent<CreamChild>();
  auto knock = [&](float spin) {
    rb->setAngularVelocity(spin);
    for (CreamChild* s : scoops)
      if (s->gameObject().activeInHierarchy()) s->onCollisionEnter(touching(torso));
    ic->onCollisionEnter(touching(torso));
  };

  // Slow swings do nothing; the bottom scoop cannot go before those above it.
  for (int i = 0; i < 6; ++i) knock(150);
  EXPECT_EQ(scoops[0]->ColliderN + scoops[1]->ColliderN + scoops[2]->ColliderN, 0);
  for (int i = 0; i < 3; ++i) knock(250);
  EXPECT_TRUE(dealt.empty());
  knock(250);  // the fourth hard knock: only the top scoop may come off
  EXPECT_TRUE(scoops[2]->isCollider);
  EXPECT_FALSE(scoops[1]->isCollider);
  EXPECT_FALSE(scoops[0]->isCollider);
  EXPECT_EQ(dealt, (std::vector<float>{1}));
  EXPECT_EQ(active("ObjChildCream_Three"), 1);
  knock(250);  // the middle scoop already has its four
  EXPECT_TRUE(scoops[1]->isCollider);
  knock(250);
  EXPECT_TRUE(scoops[0]->isCollider);
  EXPECT_EQ(dealt.size(), 3u);
  EXPECT_EQ(ic->Number, 0);  // the cone itself did nothing yet

  // Now the bare cone: under 300 degrees per second it only bounces, above it eats into its look.
  knock(290);
  EXPECT_EQ(ic->Number, 0);
  size_t outline = poly->points().size();
  knock(-400);
  EXPECT_EQ(ic->Number, 1);
  EXPECT_EQ(cone->getComponent<SpriteRenderer>()->sprite->name, ic->Creams[1]);
  knock(400);
  EXPECT_NE(poly->points().size(), outline);  // the eaten cone has another shape
  knock(400);
  EXPECT_EQ(ic->Number, 3);
  size_t hurt = dealt.size();
  knock(400);  // the last look only knocks
  EXPECT_EQ(ic->Number, 3);
  EXPECT_EQ(dealt.size(), hurt);
  EXPECT_EQ(ic->knocks, 4);  // the four hard ones
}

TEST_F(FoodTest, AHeldConeNeverGoesFasterThanEightyOnEitherAxisAndFliesOnWhenLetGo) {
  game->SelectWeapon(5, 4);
  tap({-12, 2});
  GameObject* cone = game->objWeaponFive.get();
  ASSERT_NE(cone, nullptr);
  run(0.3f);
  press(cone->transform().position().xy());
  frame();
  ASSERT_TRUE(cone->getComponent<IceCream>()->check);
  auto* rb = cone->getComponent<Rigidbody2D>();
  // Swung wildly from side to side.
  for (int i = 0; i < 30; ++i) {
    moveTo({i % 2 ? 18.f : -18.f, 6});
    rb->setVelocity({rb->velocity().x * 3, rb->velocity().y * 3});
    frame();
    EXPECT_LE(std::fabs(rb->velocity().x), IceCream::kMaxHeldSpeed + 1e-3f);
    EXPECT_LE(std::fabs(rb->velocity().y), IceCream::kMaxHeldSpeed + 1e-3f);
  }
  lift();
  frame();
  EXPECT_FALSE(cone->getComponent<IceCream>()->check);
  // Placed once, the cone stays the slot's until the bin empties it.
  tap({12, 2});
  EXPECT_EQ(game->objWeaponFive.get(), cone);
}

TEST_F(FoodTest, APopcornBoxBurstsAtItsEventScattersCornThatPopsAndTrimsTheCornWhenItLeaves) {
  game->SelectWeapon(5, 5);
  tap(at("Body") + Vec2{4, 4});
  GameObject* box = game->ObjGitBox.get();
  ASSERT_NE(box, nullptr);
  auto* g = box->getComponent<GitBoxEvent>();
  auto* skeleton = box->transform().child(0)->gameObject().getComponent<SkeletonAnimation>();
  ASSERT_TRUE(g && skeleton);
  EXPECT_EQ(skeleton->currentAnimation(), "Idle");
  run(2.9f);
  EXPECT_FALSE(g->burst);
  run(0.2f);
  EXPECT_EQ(skeleton->currentAnimation(), "Boom");
  ASSERT_TRUE(runUntil([&] { return g->burst; }, 1.2f));
  // The box is gone, its corn is out and listed; every part in reach took 5.
  EXPECT_FALSE(box->transform().child(0)->gameObject().activeSelf());
  EXPECT_FALSE(box->getComponent<Collider2D>()->enabled());
  EXPECT_EQ(game->ListNgo.size(), static_cast<size_t>(g->NumberHatNgo + g->NumberBongNgo));
  EXPECT_FALSE(dealt.empty());
  for (float d : dealt) EXPECT_FLOAT_EQ(d, GitBoxEvent::kPartDamage);
  run(5.5f);
  int popped = 0;
  for (auto& r : game->ListNgo)
    if (auto* k = r->getComponent<HatNgo>()) popped += k->popped;
  EXPECT_EQ(popped, static_cast<int>(game->ListNgo.size()));

  // Leaving trims the list: past 50 the oldest 50 go, and at 500 or more another 100.
  struct Case {
    size_t before, after;
  };
  for (Case c : {Case{20, 20}, Case{51, 1}, Case{560, 410}}) {
    SCOPED_TRACE(c.before);
    for (auto& r : game->ListNgo) MainGame::returnIfActive(r.get());
    game->ListNgo.clear();
    for (size_t i = 0; i < c.before; ++i) game->ListNgo.emplace_back(CreateFix::Ins->CreateBongNgo(20, -7, 0));
    GameObject* oldest = game->ListNgo.front().get();
    GameObject* another = CreateFix::Ins->CreateGitBox(-15, -6, 0);
    MainGame::returnIfActive(another);
    EXPECT_EQ(game->ListNgo.size(), c.after);
    EXPECT_EQ(oldest->activeInHierarchy(), c.after == c.before);
  }
}

}  // namespace
}  // namespace bk
