/*
 * Checks how hits turn into lost health, knock-outs, coins, reactions and blood, and how damage
 * records are read from disk. Hits go in through the static takeDame slot, which the health
 * controller answers; it calls Die at the threshold, and the character controller bound there
 * handles the knock-out. Coins depend on two things at once: a meter that damage runs down and a
 * queue of waits, one per accepted hit, that must be half a second old. The fixture therefore
 * needs one frame after switching its controllers on, since Die is bound then. The record tests
 * need no scene and work on files and stderr alone.
 */
#include "game/character/HpBodyCTL.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/core/SequenceScheduler.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/DataDamage.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/RotationBody.hpp"
#include "game/character/ShadowBody.hpp"
#include "game/data/TemplateCatalog.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/DropCoin.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

// The health controller with the character controller, the figure, mouth, tutorial and head
// stand-ins around it, and the spawner, so coins really enter the pool.
class HpBodyCTLTest : public ::testing::Test {
 protected:
  // The controllers stay inactive until every component is attached and its references are filled
  // in, because they look for each other once they run.
  void SetUp() override {
    DropCoin::Install("objCoin");
    TemplateCatalog::registerAll(rt);
    GameObject* head = rt.activeScene().createObject("Head");
    head->transform().setPosition({2, 3, 0});
    head->addComponent<RotationBody>();
    controllers = rt.activeScene().createObject("Controllers", nullptr, false);
    controllers->addComponent<CreateFix>();
    hp = &controllers->addComponent<HpBodyCTL>();
    // The value the coin meter goes back to after each payout; the coin tests expect to see 7
    // again.
    hp->CurrentTimeCoin = 7;
    mouse = &controllers->addComponent<MousePos>();
    ani = &controllers->addComponent<ChangeAni>();
    // One figure per character; the stored character is 2.
    GameObject* figures = rt.activeScene().createObject("SkeleTonAni", &controllers->transform());
    // A figure's child index is its character number, so the zero-damage test looks for the hidden
    // one at child 2.
    for (int i = 0; i < 5; ++i)
      rt.activeScene()
          .createObject("Figure" + std::to_string(i), &figures->transform())
          ->addComponent<SkeletonAnimation>();
    ani->SkeleTonAni = figures;
    mouth = &controllers->addComponent<AniMouth>();
    tutorial = &controllers->addComponent<TutorialStart>();
    achievementMark = rt.activeScene().createObject("pos1", nullptr, false);
    tutorial->pos1 = achievementMark;
    controllers->setActive(true);
    frame();  // starts run: the controller binds Die
  }

  void frame() { rt.frame(1.f / 60); }
  void run(float seconds) {
    // The small margin keeps rounding in the running sum from adding an extra frame at the end.
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) frame();
  }
  int liveCoins() { return rt.pool().activeCount("objCoin"); }

  // Declared first and so destroyed last: the saved values stay available while the runtime and
  // its components are torn down.
  test::ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  GameObject* controllers = nullptr;
  HpBodyCTL* hp = nullptr;
  MousePos* mouse = nullptr;
  ChangeAni* ani = nullptr;
  AniMouth* mouth = nullptr;
  TutorialStart* tutorial = nullptr;
  GameObject* achievementMark = nullptr;
};

TEST_F(HpBodyCTLTest, KnockOutComesAtThresholdOnceAndHoldsUntilRevived) {
  struct Case {
    const char* what;
    float startHp;
    std::vector<float> hits;
    bool dieBound;
    int kills;
    float hp;
    bool accepting;
  };
  // The threshold is 4.2, which is 70 - 65.8. Ten hits of 6.58 collect rounding errors on the way
  // there and must still count as reaching it. The last case shows that the lock and the pinning
  // depend on Die: without it, health runs on to 4.2 - 5 = -0.8 and a second kill is counted.
  const Case cases[] = {
      {"65.8 from full health is exactly the threshold", 70, {65.8f}, true, 1, 4.2f, false},
      {"a hair less stays standing", 70, {65.79f}, true, 0, 4.21f, true},
      {"65.8 in ten small hits still knocks out", 70, std::vector<float>(10, 6.58f), true, 1, 4.2f, false},
      {"overshoot below zero is pinned at 4.2", 10, {15}, true, 1, 4.2f, false},
      {"hits after the knock-out change nothing", 70, {65.8f, 5, 30}, true, 1, 4.2f, false},
      {"without Die every hit counts again", 70, {65.8f, 5}, false, 2, -0.8f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::SetUserKill(0);
    if (!c.dieBound) HpBodyCTL::Die.reset();
    // The previous case may have left damage switched off and health at 4.2, so both are set
    // again.
    hp->OnAccept = true;
    hp->HPCurrent = c.startHp;
    for (float h : c.hits) HpBodyCTL::takeDame(h);
    EXPECT_EQ(SaveData::GetUserKill(), c.kills);
    EXPECT_NEAR(hp->HPCurrent, c.hp, 1e-3f);
    EXPECT_EQ(hp->OnAccept, c.accepting);
    // Restores the binding for the next case, since one of the cases removes it.
    HpBodyCTL::Die.set(mouse, [this] { mouse->Die(); });
  }
}

TEST_F(HpBodyCTLTest, KnockedOutCharacterIgnoresHitsUntilReviveThenTakesThemAgain) {
  HpBodyCTL::takeDame(65.8f);
  ASSERT_FALSE(hp->OnAccept);
  EXPECT_EQ(mouse->knockOuts, 1);
  // The first knock-out unlocks its achievement and the tutorial hint; the counters start.
  EXPECT_EQ(SaveData::GetTypeAchievment_One(), 1);
  EXPECT_EQ(SaveData::GetTutorialStart3_(), 1);
  EXPECT_TRUE(tutorial->isChecks);
  EXPECT_TRUE(achievementMark->activeSelf());
  EXPECT_EQ(SaveData::GetTypeAchievment_Three(), 1);
  EXPECT_EQ(SaveData::GetTypeAchievment_Eghit(), 1);

  // Snapshots taken after the knock-out. The five hits that follow must change none of them, which
  // shows that an ignored hit is dropped before it reaches the meter, the waits or the mouth.
  const float meter = hp->timeCoin;
  const int waits = hp->pendingCoinWaits();
  const int mouthCalls = mouth->soHaiCalls;
  for (int i = 0; i < 5; ++i) HpBodyCTL::takeDame(3);
  EXPECT_FLOAT_EQ(hp->HPCurrent, HpBodyCTL::KnockOutHp);
  EXPECT_FLOAT_EQ(hp->timeCoin, meter);
  EXPECT_EQ(hp->pendingCoinWaits(), waits);
  EXPECT_EQ(mouth->soHaiCalls, mouthCalls);
  EXPECT_EQ(SaveData::GetUserKill(), 1);
  EXPECT_EQ(mouse->knockOuts, 1);

  mouse->LiveAgain();
  EXPECT_FLOAT_EQ(hp->HPCurrent, 70);
  hp->OnAccept = true;  // the knock-out panel's claim turns damage back on
  HpBodyCTL::takeDame(1);
  EXPECT_FLOAT_EQ(hp->HPCurrent, 69);
  EXPECT_EQ(mouth->soHaiCalls, mouthCalls + 1);
  // 69 - 65 leaves 4, under the threshold of 4.2, so this is a second knock-out.
  HpBodyCTL::takeDame(65);
  EXPECT_EQ(mouse->knockOuts, 2);
  EXPECT_EQ(SaveData::GetTypeAchievment_One(), 1);  // only the first knock-out sets it
  // Unlike the achievement above, this one counts each knock-out.
  EXPECT_EQ(SaveData::GetTypeAchievment_Three(), 2);
}

// A hit of zero takes no health but still runs the whole reaction, including a queued coin wait,
// because waits are counted per hit and not per point.
TEST_F(HpBodyCTLTest, ZeroDamageStillReactsAndWaitsForACoin) {
  HpBodyCTL::takeDame(0);
  EXPECT_FLOAT_EQ(hp->HPCurrent, 70);
  EXPECT_EQ(mouth->soHaiCalls, 1);
  EXPECT_EQ(mouse->statusIdleCalls, 1);
  // Leaves the idle figure while the ragdoll is not live, and hides the character's figure.
  EXPECT_FALSE(ani->isActiveAni);
  EXPECT_TRUE(mouse->CheckThungRac);
  EXPECT_FALSE(ani->SkeleTonAni->transform().child(2)->gameObject().activeSelf());
  EXPECT_EQ(hp->pendingCoinWaits(), 1);
  ani->isActiveAni = true;  // a live ragdoll is not handed over again
  HpBodyCTL::takeDame(0);
  EXPECT_TRUE(ani->isActiveAni);
}

TEST_F(HpBodyCTLTest, TenHitsOfOnePayOneCoinOnceTheMeterIsEmptyAndAWaitIsHalfASecondOld) {
  struct Case {
    const char* what;
    int framesBetweenHits;
  };
  // Together (one blast): the coin comes 0.5 s after them. Spread out: as soon as the tenth
  // empties the meter, since the first hit's wait is old by then.
  const Case cases[] = {{"ten hits in one frame", 0}, {"one hit every 0.1 s", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same controller serves both cases, so coins are counted from here.
    const int coinsBefore = hp->coinsDropped();
    hp->timeCoin = 7;
    double first = -1, tenth = 0;
    // Ten points of damage use up the meter's 7. In the spread case the hits come at 0, 0.1 and so
    // on up to 0.9 s.
    for (int i = 0; i < 10; ++i) {
      HpBodyCTL::takeDame(1);
      if (first < 0) first = Time::time();
      tenth = Time::time();
      // No gap follows the tenth hit, so the search for the payout starts at the moment the meter
      // runs out.
      for (int f = 0; f < c.framesBetweenHits && i < 9; ++f) frame();
    }
    double paidAt = -1;
    for (int f = 0; f < 120 && paidAt < 0; ++f) {
      frame();
      if (hp->coinsDropped() > coinsBefore) paidAt = Time::time();
    }
    ASSERT_GE(paidAt, 0) << "no coin within 2 s";
    // Both conditions must hold, so the later one decides. Spread out, that is max(0.5, 0.9) = 0.9
    // s after the first hit; in one frame it is 0.5 s.
    const double due = std::max(first + HpBodyCTL::CoinWaitSeconds, tenth);
    EXPECT_GE(paidAt, due - 1e-6);
    // Allows three frames of delay, as the payout can only be noticed on a frame.
    EXPECT_LE(paidAt, due + 0.05);
    EXPECT_FLOAT_EQ(hp->timeCoin, 7);
    // Ten hits queued ten waits and the coin used one of them.
    EXPECT_EQ(hp->pendingCoinWaits(), 9);
    run(2);
    EXPECT_EQ(hp->coinsDropped(), coinsBefore + 1);
    EXPECT_EQ(hp->pendingCoinWaits(), 9);
    EXPECT_EQ(liveCoins(), 1) << "one coin, collected after its 4 s";
    run(2.5f);
    EXPECT_EQ(liveCoins(), 0);
    // The next 7 points on the meter pay through one of the nine old waits, in the next frame.
    HpBodyCTL::takeDame(10);
    frame();
    EXPECT_EQ(hp->coinsDropped(), coinsBefore + 2);
    EXPECT_EQ(hp->pendingCoinWaits(), 9);
    run(0.6f);
    EXPECT_EQ(hp->pendingCoinWaits(), 9) << "the hit's own wait stays pending: the meter refilled";
    hp->OnAccept = false;
    run(4.5f);
    hp->OnAccept = true;
    // Each case costs 20 health; starting again from 70 keeps the hits well away from a knock-out,
    // which would block them.
    hp->HPCurrent = 70;
    while (hp->pendingCoinWaits() > 0) {  // drain for the next case
      // A payout refills the meter, so it has to be emptied by hand on every pass.
      hp->timeCoin = 0;
      frame();
    }
    // Gives the coins from the draining time to be collected, or the next case would count more
    // than one live coin.
    run(4.5f);
  }
}

TEST_F(HpBodyCTLTest, CoinPopsOutAtTheHeadNudgedEquallyOnBothAxes) {
  GameObject* coin = nullptr;
  // Twice the damage needed to empty the meter, so only the half-second wait is left. The limit of
  // 60 frames is double that.
  HpBodyCTL::takeDame(20);
  for (int f = 0; f < 60 && !coin; ++f) {
    frame();
    for (auto& o : rt.activeScene().objects())
      if (o->templateName() == "objCoin" && o->activeInHierarchy()) coin = o.get();
  }
  ASSERT_NE(coin, nullptr);
  // The first physics steps move it a little; the nudge is -1 or 0 on x and y alike.
  Vec3 p = coin->transform().position();
  // The head is at x = 2, so the coin starts at 2 or at 1. With a tolerance of 0.4 the two ranges
  // do not overlap.
  float dx = p.x - 2;
  EXPECT_TRUE(std::fabs(dx) < 0.4f || std::fabs(dx + 1) < 0.4f) << dx;
}

TEST_F(HpBodyCTLTest, BurstOfHitsKeepsOneWatcherNotOneSequencePerHit) {
  auto& seqs = rt.sequences();
  for (int f = 0; f < 120; ++f) {
    // 6000 of these hits add up to only 0.6 damage, too little to empty the meter, so the waits
    // pile up without a payout.
    for (int i = 0; i < 50; ++i) HpBodyCTL::takeDame(0.0001f);
    frame();
    // One sequence has to serve all the waits; one per hit would leave thousands running.
    ASSERT_LE(seqs.countOwnedBy(hp), 1) << "frame " << f;
  }
  EXPECT_EQ(hp->pendingCoinWaits(), 6000);
  EXPECT_TRUE(hp->coinWatcherRunning());
  // Once the meter empties, one of the 6000 old waits pays and the rest keep waiting.
  for (int i = 0; i < 1000; ++i) HpBodyCTL::takeDame(0.05f);
  run(1);
  EXPECT_EQ(hp->coinsDropped(), 1);
  EXPECT_EQ(hp->pendingCoinWaits(), 6999);
  EXPECT_LE(seqs.countOwnedBy(hp), 1);
}

TEST_F(HpBodyCTLTest, BloodSplashesOnlyInThePlayedBuildWhenTheBodyIsDownNearTheFloor) {
  GameObject* ground = rt.activeScene().createObject("GroundParent");
  hp->ObjParentGround = ground;
  controllers->addComponent<CreateEffect>();
  auto& shadow = controllers->addComponent<ShadowBody>();
  // Created once, by the first case that asks for it, and never removed, so the case without it
  // has to come first in the table.
  API* api = nullptr;
  struct Case {
    const char* what;
    bool services, testGame;
    float distance;
    bool splashes;
  };
  const Case cases[] = {{"no services controller", false, false, 20, false},
                        {"test build", true, true, 20, false},
                        {"body up in the air (under 15 from the top marker)", true, false, 14.9f, false},
                        {"played build, body down near the floor", true, false, 15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.services && !api) api = &rt.activeScene().createObject("API")->addComponent<API>();
    if (api) api->testGame = c.testGame;
    // No frame runs inside this loop, so the distance written here is the one that the blood check
    // reads.
    shadow.distanceBody = c.distance;
    // A fixed seed makes the random choice repeatable. At four in ten, 40 calls give about 16
    // splashes, well inside the limits below.
    Random::seed(3);
    const int before = ground->transform().childCount();
    for (int i = 0; i < 40; ++i) HpBodyCTL::bloodEff({1, 2, 0});
    const int made = ground->transform().childCount() - before;
    if (c.splashes) {
      EXPECT_GT(made, 6);  // four in ten
      EXPECT_LT(made, 30);
    } else {
      EXPECT_EQ(made, 0);
    }
  }
}

// The shadow's markers as the scene places them (top over the field, the other on the floor): a
// body that has fallen to the floor is far enough from the top for hits to splash blood; one up
// in the air is not.
TEST_F(HpBodyCTLTest, AFallenBodyBleedsOnTheFloorAndOneInTheAirDoesNot) {
  GameObject* ground = rt.activeScene().createObject("GroundParent");
  hp->ObjParentGround = ground;
  controllers->addComponent<CreateEffect>();
  rt.activeScene().createObject("API")->addComponent<API>();
  GameObject* body = rt.activeScene().createObject("Torso");
  GameObject* top = rt.activeScene().createObject("ShadowTop");
  top->transform().setPosition({0, 11.5f, 0});
  GameObject* floor = rt.activeScene().createObject("ShadowFloor");
  floor->transform().setPosition({0, -8.45f, 0});
  // Kept inactive until the body and both markers are assigned.
  GameObject* holder = rt.activeScene().createObject("Shadow", nullptr, false);
  auto& shadow = holder->addComponent<ShadowBody>();
  shadow.objBody = body;
  shadow.objMin = top;
  shadow.objMax = floor;
  holder->setActive(true);
  // The upper marker is at 11.5, so a body at 2 is 9.5 below it and one at -7 is 18.5 below. Only
  // the second gap reaches the 15 that a splash needs.
  for (float y : {2.f, -7.f}) {
    SCOPED_TRACE(y);
    body->transform().setPosition({3, y, 0});
    // The shadow works out the distance during a frame, so one must pass after the body is moved.
    frame();
    Random::seed(3);
    const int before = ground->transform().childCount();
    for (int i = 0; i < 20; ++i) HpBodyCTL::bloodEff({3, y, 0});
    const int made = ground->transform().childCount() - before;
    if (y < -5) EXPECT_GT(made, 0);
    else EXPECT_EQ(made, 0);
  }
}

TEST_F(HpBodyCTLTest, DamageScriptCommandHurtsAndRejectsBadArguments) {
  std::string error;
  // The arguments are the damage and the number of hits: four hits of 2.5 take 70 down to 60.
  ASSERT_TRUE(ScriptCommands::run("damage", {"2.5", "4"}, &error)) << error;
  EXPECT_FLOAT_EQ(hp->HPCurrent, 60);
  // In order: nothing given, not a number, a count of zero, a fractional count and one argument
  // too many. Health is still 60 afterwards, so a rejected command deals no part of its damage.
  for (auto bad : std::vector<std::vector<std::string>>{{}, {"x"}, {"1", "0"}, {"1", "2.5"}, {"1", "2", "3"}}) {
    EXPECT_FALSE(ScriptCommands::run("damage", bad, &error));
    EXPECT_NE(error.find("usage: damage"), std::string::npos);
  }
  EXPECT_FLOAT_EQ(hp->HPCurrent, 60);
  // With the controllers switched off, even a well-formed command reports failure.
  controllers->setActive(false);
  EXPECT_FALSE(ScriptCommands::run("damage", {"1"}, &error));
}

// ---- Damage records ----

TEST(DataDamageTest, EveryShippedRecordLoadsWithoutComplaint) {
  // Problems with a record are reported on stderr, so an empty capture means that all thirty
  // loaded as written.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 30; ++i) {
    DataDamage d = DataDamage::Load(i);
    EXPECT_GT(d.damage, 0) << DataDamage::Path(i);
    EXPECT_FALSE(d.nameDamage.empty()) << DataDamage::Path(i);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // One known value guards against records being read under the wrong number.
  EXPECT_FLOAT_EQ(DataDamage::Load(5).damage, 12);
}

TEST(DataDamageTest, BrokenRecordIsNamedOnceAndDealsTheDefault) {
  // The resource root is global, so it is put back at the end for the tests that follow.
  const std::string oldRoot = Resources::root();
  static int run = 0;  // a fresh folder per run, so a repeated test sees its records anew
  const auto dir = std::filesystem::temp_directory_path() /
                   ("bk_damage_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
  std::filesystem::create_directories(dir / "DataWeaponDamage");
  // Most files break one rule each: a wrong type, cut-off text, an array instead of an object, a
  // negative value, a missing value, and 1e300, which is beyond the range of a float. Numbers 6
  // and 8 are usable and are checked separately.
  const std::pair<int, const char*> files[] = {{1, "{\"damage\": \"lots\", \"nameDamage\": \"x\"}"},
                                               {2, "{\"damage\": 3"},
                                               {3, "[1, 2]"},
                                               {4, "{\"damage\": -1}"},
                                               {5, "{\"nameDamage\": \"no damage\"}"},
                                               {6, "{\"damage\": 2.5}"},
                                               {7, "{\"damage\": 1e300, \"nameDamage\": \"huge\"}"},
                                               {8, "{\"damage\": 4, \"nameDamage\": 12}"}};
  for (auto& [n, text] : files)
    std::ofstream(dir / "DataWeaponDamage" / ("DamageWeapon_" + std::to_string(n) + ".json")) << text;
  Resources::setRoot(dir.string());
  // 999 has no file at all and must behave like a broken record.
  for (int n : {1, 2, 3, 4, 5, 7, 999}) {
    SCOPED_TRACE(n);
    testing::internal::CaptureStderr();
    EXPECT_FLOAT_EQ(DataDamage::Load(n).damage, DataDamage::DefaultDamage);
    // The second load must give the default again without printing a second message, which the
    // line count below confirms.
    EXPECT_FLOAT_EQ(DataDamage::Load(n).damage, DataDamage::DefaultDamage);
    std::string err = testing::internal::GetCapturedStderr();
    const std::string name = "DamageWeapon_" + std::to_string(n);
    EXPECT_NE(err.find("damage record DataWeaponDamage/" + name + ":"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "reported more than once: " << err;
  }
  EXPECT_FLOAT_EQ(DataDamage::Load(6).damage, 2.5f);  // nameDamage is optional
  testing::internal::CaptureStderr();
  EXPECT_FLOAT_EQ(DataDamage::Load(8).damage, 4) << "a name of the wrong type costs the name, not the damage";
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("DamageWeapon_8: \"nameDamage\" must be text; the record has no name"), std::string::npos)
      << said;
  Resources::setRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bk
