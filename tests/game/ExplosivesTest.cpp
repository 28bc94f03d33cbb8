#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/character/CharacterHome.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/MainGameScene.hpp"
#include "game/state/SaveData.hpp"
#include "game/weapons/explosives/BirdBomb.hpp"
#include "game/weapons/explosives/BombFollow.hpp"
#include "game/weapons/explosives/BombGrena.hpp"
#include "game/weapons/explosives/BombStatus.hpp"
#include "game/weapons/explosives/BoomHatNhan.hpp"
#include "game/weapons/explosives/ClickTNT.hpp"
#include "game/weapons/explosives/ClusterStatus.hpp"
#include "game/weapons/explosives/EventBoom.hpp"
#include "game/weapons/explosives/RadialBlast.hpp"
#include "game/weapons/explosives/RockerCtl.hpp"
#include "game/weapons/explosives/TNT.hpp"
#include "support/Frames.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

using test::kFrame;

// Waits one second of game time and notes the real time it took.
class GameSecond : public Component {
 public:
  double startedAt = 0, endedAt = -1;
  void begin() {
    startedAt = Time::unscaledTime();
    startSequence(run());
  }
  Sequence run() {
    co_await Seconds(1);
    endedAt = Time::unscaledTime();
  }
};

// The real game scene, with every hurt and blood request counted on its way to the health.
class ExplosivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    Random::seed(5);
    SaveData::SetNumbCharacter(0);
    MainGameScene::registerWith(rt);
    ASSERT_TRUE(rt.scenes().loadSceneNow(MainGameScene::kName));
    frames(2);
    hp = HpBodyCTL::Ins;
    ASSERT_NE(hp, nullptr);
    HpBodyCTL::takeDame.set(hp, [this](float d) {
      hurts.push_back(d);
      hp->TakeDamege(d);
    });
    HpBodyCTL::bloodEff.set(hp, [this](Vec3) { ++bloods; });
  }
  void TearDown() override {
    Input::reset();
    Time::setTimeScale(1);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame * Time::timeScale()) rt.frame(kFrame);
  }
  template <class F>
  bool runUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      rt.frame(kFrame);
    }
    return done();
  }
  void pointer(bool down, Vec3 world) { Input::feedPointer(down, Camera::main()->worldToScreen(world)); }
  void tap(Vec3 at) {
    pointer(true, at);
    frames(1);
    pointer(false, at);
    frames(1);
  }
  int active(const std::string& templ) { return rt.pool().activeCount(templ); }
  GameObject* find(const char* name) { return rt.activeScene().find(name); }
  Vec3 torso() { return Body::Ins->transform().position(); }
  // A prop with a body, `offset` from `at`.
  Rigidbody2D& prop(Vec3 p) {
    GameObject* g = rt.activeScene().createObject("Crate");
    g->transform().setPosition(p);
    auto& rb = g->addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    g->addComponent<BoxCollider2D>().setSize({0.4f, 0.4f});
    return rb;
  }

  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  HpBodyCTL* hp = nullptr;
  std::vector<float> hurts;
  int bloods = 0;
};

TEST_F(ExplosivesTest, ABlastHurtsEveryBodyPartInItsRadiusOnceAndPushesFartherBodiesHarder) {
  RadialBlast blast;
  Vec3 at = torso() + Vec3{0, 9, 0};
  Rigidbody2D& near = prop(at + Vec3{1, 0, 0});
  Rigidbody2D& far = prop(at + Vec3{-3, 0, 0});
  frames(1);
  // Reaches only the crates: nothing is hurt.
  blast.Explode(at, 3.5f, 10, 5, RadialBlast::Parts::Hurt);
  frames(1);
  EXPECT_TRUE(hurts.empty());
  EXPECT_GT(near.velocity().x, 0.f);
  EXPECT_LT(far.velocity().x, 0.f);
  EXPECT_NEAR(-far.velocity().x, 3 * near.velocity().x, 0.05f * near.velocity().x) << "force = Force x offset";

  // Around the torso with room for the whole character: six parts, six hurts, six splashes.
  hp->isCheck = true;
  bool mutedDuring = false;
  blast.Explode(torso(), 12, 0, 2.5f, RadialBlast::Parts::Hurt,
                [&](const RadialBlast::Hit&) { mutedDuring |= !hp->isCheck; });
  EXPECT_EQ(blast.partsHit(), 6);
  EXPECT_EQ(hurts, std::vector<float>(6, 2.5f));
  EXPECT_EQ(bloods, 6);
  EXPECT_TRUE(mutedDuring);
  EXPECT_TRUE(hp->isCheck) << "the hurt voice is back after the blast";
  // The penguin's blast leaves the voice alone; the nuclear one hurts nothing.
  hp->isCheck = false;
  blast.Explode(torso(), 12, 0, 1, RadialBlast::Parts::HurtKeepVoice);
  EXPECT_FALSE(hp->isCheck);
  hurts.clear();
  blast.Explode(torso(), 12, 0, 1, RadialBlast::Parts::PushOnly);
  EXPECT_TRUE(hurts.empty());
}

TEST_F(ExplosivesTest, TheHundredthExplosionShowsTheBadgeOnlyForGrenadesRocketsAndTheNuke) {
  GameObject* badge = MainUi::Ins->ObjTich.get();
  ASSERT_NE(badge, nullptr);
  struct Case {
    int before;
    bool badge;
    int after;
    bool shown;
  };
  for (Case c : {Case{99, true, 100, true}, Case{99, false, 100, false}, Case{100, true, 100, false},
                 Case{110, true, 110, false}, Case{5, true, 6, false}}) {
    SCOPED_TRACE(c.before);
    badge->setActive(false);
    SaveData::SetTypeAchievment_Four(c.before);
    RadialBlast::AchievmentS(c.badge);
    EXPECT_EQ(SaveData::GetTypeAchievment_Four(), c.after);
    EXPECT_EQ(badge->activeSelf(), c.shown);
  }
}

TEST_F(ExplosivesTest, AThrownGrenadeLandsOnItsLastPreviewDotAndBlowsUpAfterItsFuse) {
  // Far left of the character, so nothing is in the way of the flight.
  Vec3 start{-17, 3, 0};
  pointer(true, start);
  GameObject* g = CreateFix::Ins->CreateGrenade(start.x, start.y, start.z);
  ASSERT_NE(g, nullptr);
  auto* thrower = g->getComponent<BombGrena>();
  auto* fuse = g->getComponent<BombStatus>();
  ASSERT_TRUE(thrower && fuse);
  frames(2);
  pointer(true, start + Vec3{3, 2.5f, 0});
  frames(40);  // the grenade has caught up with the finger
  ASSERT_TRUE(thrower->dotsShown());
  EXPECT_FALSE(fuse->enabled()) << "no fuse while it is held";
  Vec3 lastDot = thrower->dotsList.back()->transform().position();
  Vec3 from = g->transform().position();
  pointer(false, start + Vec3{3, 2.5f, 0});
  frames(1);
  ASSERT_FALSE(thrower->check);
  EXPECT_TRUE(fuse->enabled()) << "the throw lights the fuse";
  EXPECT_FALSE(g->getComponent<BombFollow>()->checkBullet);
  EXPECT_GT(lastDot.x, from.x + 2) << "a real throw, not a drop";
  // The flight comes down past the last dot: its path runs within a small distance of it. The
  // preview is the exact ballistic curve; the physics steps it in 0.02 s steps, which leaves the
  // body 0.5 g dt t lower after t seconds, 0.1 units after the preview's one second.
  float nearest = 1e9f;
  Vec3 prev = g->transform().position();
  for (int f = 0; f < 90; ++f) {
    frames(1);
    Vec3 p = g->transform().position();
    Vec2 seg = (p - prev).xy(), rel = (lastDot - prev).xy();
    float k = seg.sqrLength() > 0 ? std::clamp(Vec2::dot(rel, seg) / seg.sqrLength(), 0.f, 1.f) : 0;
    nearest = std::min(nearest, Vec2::distance(prev.xy() + seg * k, lastDot.xy()));
    prev = p;
  }
  EXPECT_LT(nearest, 0.15f);
  // Muntices after the throw the pin flies, 0.2 s later the blast takes the grenade back.
  EXPECT_TRUE(runUntil([&] { return !g->activeSelf(); }, fuse->Muntices + 1));
  EXPECT_FALSE(fuse->enabled()) << "it comes back from the pool unarmed";
}

TEST_F(ExplosivesTest, AGrenadeHeldForeverNeverLightsAndAPanelThrowsItSilently) {
  Vec3 at{-12, 0, 0};
  pointer(true, at);
  GameObject* g = CreateFix::Ins->CreateGrenade(at.x, at.y, at.z);
  auto* fuse = g->getComponent<BombStatus>();
  run(6);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_FALSE(fuse->enabled());
  int plays = SoundManager::Ins->playCount();
  MainUi::Ins->IsClick = true;
  frames(1);
  EXPECT_FALSE(g->getComponent<BombGrena>()->check);
  EXPECT_TRUE(fuse->enabled());
  for (int i = 0; i < SoundManager::Ins->playCount() - plays; ++i)
    EXPECT_STRNE(SoundManager::Ins->lastPlay(i).op, "ActionWeaponBay") << "the grenade flies without a whoosh";
  MainUi::Ins->IsClick = false;
  pointer(false, at);
}

TEST_F(ExplosivesTest, TheNuclearBlastStretchesASecondAndGivesTheSceneBackAtNormalTime) {
  Vec3 home = torso();
  auto& clock = find("Controllers")->addComponent<GameSecond>();
  GameObject* bomb = CreateFix::Ins->CreateBoomHatNhan(-6, 40, 0);
  auto* nuke = bomb->getComponent<BoomHatNhan>();
  ASSERT_NE(nuke, nullptr);
  EXPECT_TRUE(MainUi::Ins->IsBoomHatNhan);
  EXPECT_FALSE(SoundManager::Ins->AduioCharacter);
  ASSERT_TRUE(runUntil([&] { return std::string(nuke->phase()) == "flash"; }, 5));
  clock.begin();
  EXPECT_FLOAT_EQ(Time::timeScale(), BoomHatNhan::kFirstScale);
  EXPECT_FALSE(CharacterHome::Shown()) << "the character is hidden behind its skeleton";
  EXPECT_TRUE(nuke->Skele.get());
  EXPECT_NEAR(hurts.empty() ? 0 : hurts.back(), BoomHatNhan::kDamage, 1e-4f);
  // Touches do nothing meanwhile.
  MainGame::Ins->SelectWeapon(3, 1);
  tap({12, 0, 0});
  EXPECT_EQ(active("ObjGrenade"), 0);
  ASSERT_TRUE(runUntil([&] { return clock.endedAt >= 0; }, 4));
  // 0.5 s of game time at 0.35, the rest at 0.5: 1.43 s + 1 s of real time.
  EXPECT_NEAR(clock.endedAt - clock.startedAt, 0.5 / 0.35 + 0.5 / 0.5, 2.5 * kFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), BoomHatNhan::kThenScale);
  ASSERT_TRUE(runUntil([&] { return !bomb->activeSelf(); }, 8));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(MainUi::Ins->IsBoomHatNhan);
  EXPECT_TRUE(SoundManager::Ins->AduioCharacter);
  EXPECT_TRUE(CharacterHome::Shown());
  frames(1);
  EXPECT_EQ(rt.activeScene().find("objSkeleton"), nullptr) << "the figure is destroyed, not pooled";
  // Back where it started, upright.
  EXPECT_NEAR(Vec2::distance(torso().xy(), home.xy()), 0, 0.3f);
  EXPECT_NEAR(std::fmod(Body::Ins->transform().eulerAngles().z + 360, 360), 0, 1);
  EXPECT_EQ(SaveData::GetTypeAchievment_Four(), 1);
}

TEST_F(ExplosivesTest, AKnockOutOrAnEarlyReturnDuringTheNuclearBlastStillEndsAtNormalTime) {
  // The blast's 20 knock the character out: the knock-out keeps the scene for its panel.
  hp->HPCurrent = 20;
  GameObject* bomb = CreateFix::Ins->CreateBoomHatNhan(8, 40, 0);
  ASSERT_TRUE(runUntil([&] { return !bomb->activeSelf(); }, 12));
  EXPECT_LE(hp->HPCurrent, HpBodyCTL::KnockOutHp);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(MainUi::Ins->IsBoomHatNhan) << "the knock-out still owns the scene";
  EXPECT_TRUE(SoundManager::Ins->AduioCharacter);

  // A bomb taken away in its slow motion gives everything back at once.
  hp->HPCurrent = 70;
  hp->OnAccept = true;
  MainUi::Ins->IsBoomHatNhan = false;
  bomb = CreateFix::Ins->CreateBoomHatNhan(8, 40, 0);
  auto* nuke = bomb->getComponent<BoomHatNhan>();
  ASSERT_TRUE(runUntil([&] { return std::string(nuke->phase()) == "slow"; }, 6));
  rt.pool().despawn(bomb);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(MainUi::Ins->IsBoomHatNhan);
  EXPECT_TRUE(CharacterHome::Shown());
  frames(1);
  EXPECT_EQ(rt.activeScene().find("objSkeleton"), nullptr);
}

TEST_F(ExplosivesTest, AFifthClusterBombCanBePlacedOnceAnEarlierOneHasSplit) {
  MainGame* mg = MainGame::Ins;
  mg->SelectWeapon(3, 4);
  tap({-16, 2, 0});
  GameObject* first = mg->ListClumberBoom.front().get();
  run(2);  // the others are two seconds younger
  for (float x : {-12.f, 12.f, 16.f}) tap({x, 2, 0});
  ASSERT_EQ(mg->ListClumberBoom.size(), 4u);
  tap({-8, 6, 0});
  EXPECT_EQ(mg->ListClumberBoom.size(), 4u) << "four listed: no fifth";
  EXPECT_EQ(active("ObjClusterBomb"), 4);
  // Idle 3 s, then its "Boom" animation's "no" event splits it into its child grenades.
  ASSERT_TRUE(runUntil([&] { return !first->activeSelf(); }, 3));
  EXPECT_EQ(mg->ListClumberBoom.size(), 3u);
  EXPECT_EQ(active("ObjChildLuuDanDo"), first->getComponent<EventBoom>()->NumberBoom);
  tap({-8, 6, 0});
  EXPECT_EQ(mg->ListClumberBoom.size(), 4u) << "the fifth is placed";
  EXPECT_EQ(active("ObjClusterBomb"), 4);
  // A bomb taken away before it split frees its place as well.
  rt.pool().despawn(mg->ListClumberBoom.back().get());
  EXPECT_EQ(mg->ListClumberBoom.size(), 3u);
  // Each child grenade blows up 2 to 4 s after it appeared and leaves 0.1 s later.
  run(9);
  EXPECT_EQ(active("ObjChildLuuDanDo"), 0);
  EXPECT_TRUE(mg->ListClumberBoom.empty());
}

TEST_F(ExplosivesTest, TheDetonatorLightsOnlyTheChargesOneByOneAndEachCracksTheGlassOnce) {
  hp->HPCurrent = 1000;  // no knock-out to take the scene away
  MainGame* mg = MainGame::Ins;
  mg->SelectWeapon(3, 3);
  tap({-6, -3, 0});
  run(0.6f);  // the detonator has slid in to its place
  tap({6, -3, 0});
  // A prop of another kind shares the list: it must never be armed.
  mg->SpwamType_Two.emplace(mg->SpwamType_Two.begin() + 1, CreateFix::Ins->CreateWeaponTomato(14, -3, 0));
  ASSERT_EQ(active("ObjTNT"), 2);
  GameObject* det = mg->ObjClicKTNT.get();
  ASSERT_NE(det, nullptr);
  auto* click = det->getComponent<ClickTNT>();
  EXPECT_STREQ(click->phase(), "ready");
  EXPECT_NEAR(det->transform().position().x, ClickTNT::kReady.x, 1e-3f);
  GameObject* a = mg->SpwamType_Two[0].get();
  GameObject* b = mg->SpwamType_Two[2].get();
  run(2);  // let them land
  tap(det->transform().child(0)->position());
  EXPECT_TRUE(a->getComponent<TNT>()->enabled());
  EXPECT_FALSE(b->getComponent<TNT>()->enabled()) << "0.2 s after the first";
  run(0.25f);
  EXPECT_TRUE(b->getComponent<TNT>()->enabled());
  EXPECT_EQ(click->armedCount(), 2);
  int glass = 0, scorch = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        glass = std::max(glass, active("fxKinhVo_0") + active("fxKinhVo_1"));
        scorch = std::max(scorch, active("fxBlack_0") + active("fxBlack_1"));
        return !a->activeSelf() && !b->activeSelf();
      },
      3));
  EXPECT_EQ(glass, 2) << "one crack per charge";
  EXPECT_EQ(scorch, 2) << "one scorch mark per charge on the one floor";
  EXPECT_FALSE(hurts.empty());
  run(1);
  EXPECT_STREQ(click->phase(), "hidden");
  // A charge from the pool lies there unlit, and the used detonator is replaced by a ready one.
  tap({-16, 4, 0});
  GameObject* again = mg->SpwamType_Two.back().get();
  auto* sr = again->getComponent<SpriteRenderer>();
  EXPECT_FALSE(again->getComponent<TNT>()->enabled());
  EXPECT_NE(sr->sprite, nullptr);
  EXPECT_FLOAT_EQ(again->transform().localScale().x, 1);
  EXPECT_STREQ(mg->ObjClicKTNT->getComponent<ClickTNT>()->phase(), "sliding");
}

TEST_F(ExplosivesTest, ARocketFliesAsFastAsItIsFarAndBlowsUpOnce) {
  Vec3 t = torso();
  for (float d : {6.f, 12.f}) {
    GameObject* r = CreateFix::Ins->CreateRocker(t.x + d, t.y + 4, 0);
    frames(1);
    auto* rocket = r->getComponent<RockerCtl>();
    Vec2 v = r->getComponent<Rigidbody2D>()->velocity();
    Vec2 want = Vec2{-d, -4} * rocket->Speed;
    EXPECT_NEAR(v.x, want.x, 0.05f) << d;
    EXPECT_NEAR(v.y, want.y, 0.05f) << d;
    rt.pool().despawn(r);
  }
  int before = SaveData::GetTypeAchievment_Four();
  GameObject* r = CreateFix::Ins->CreateRocker(t.x + 8, t.y, 0);
  ASSERT_TRUE(runUntil([&] { return r->getComponent<RockerCtl>()->exploded(); }, 2));
  EXPECT_TRUE(r->activeSelf()) << "it stays 0.1 s";
  run(0.15f);
  EXPECT_FALSE(r->activeSelf());
  EXPECT_EQ(SaveData::GetTypeAchievment_Four(), before + 1) << "one blast, however many parts it touched";
  // One aimed at the empty sky comes back by itself.
  r = CreateFix::Ins->CreateRocker(15, 8, 0);
  r->getComponent<RockerCtl>()->Dirrect = {0, 60};
  run(2);
  EXPECT_FALSE(r->activeSelf());
}

TEST_F(ExplosivesTest, ThePenguinWalksToTheCharacterFromEitherSideTicksAndBlowsUp) {
  Vec3 t = torso();
  for (float side : {1.f, -1.f}) {
    SCOPED_TRACE(side);
    hurts.clear();
    GameObject* p = CreateFix::Ins->CreateChimCanhCut(t.x + 10 * side, -7, 0);
    auto* bird = p->getComponent<BirdBomb>();
    run(0.5f);
    EXPECT_LT(p->getComponent<Rigidbody2D>()->velocity().x * side, 0.f) << "toward the torso";
    ASSERT_TRUE(runUntil([&] { return bird->isBomb; }, 8));
    EXPECT_TRUE(hurts.empty()) << "a second of ticking first";
    ASSERT_TRUE(runUntil([&] { return !p->activeSelf(); }, 1.5f));
    EXPECT_FALSE(hurts.empty());
    run(1);
  }
}

}  // namespace
}  // namespace bk
