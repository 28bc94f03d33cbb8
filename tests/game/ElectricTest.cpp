/*
 * Uses the electric weapons in the game scene and measures a shock in three ways: how many body
 * parts wear the electrified skin, which damage amounts were logged in dealt, and how loud the
 * sound loops are. Weapons are made directly through CreateFix or picked and placed with the
 * finger, and then frames are stepped around the moments when a shock starts and ends. Tests clear
 * dealt where only the following hits should count. BatonTest adds the drag that makes the baton
 * grab a hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/electric/CauSam.hpp"
#include "game/weapons/electric/ElectronBarton.hpp"
#include "game/weapons/electric/FireStar.hpp"
#include "game/weapons/electric/MayDenSet.hpp"
#include "game/weapons/electric/ShootingStat.hpp"
#include "support/Frames.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

using test::kParts;

class ElectricTest : public test::GameScene {
 protected:
  // Adds up the parts named in kParts; 6 means the whole character is shocked and 0 that no part
  // is. A part missing from the scene would be a null dereference, not a lower count.
  int electrified() {
    int n = 0;
    for (const char* p : kParts) n += find(p)->getComponent<CollisionParen>()->electrified();
    return n;
  }
  // Counts logged hits by their amount, which separates the 0.02 of a shock call from a weapon's
  // own damage. It works only while the two amounts differ.
  int count(float amount) const {
    return static_cast<int>(
        std::count_if(dealt.begin(), dealt.end(), [&](float d) { return std::abs(d - amount) < 1e-6f; }));
  }
  // A missing source gives -1, so it can pass neither as silent (0) nor as full volume (1).
  float loop(AudioSource* s) const { return s ? s->volume() : -1.f; }
  SoundManager& sound() const { return *SoundManager::Ins; }
};

TEST_F(ElectricTest, BallLightningShocksEveryFrameForTwoSecondsThenLeavesTheCharacterAsItWas) {
  GameObject* ball = CreateFix::Ins->CreateCauSam(at("HandRight").x + 0.6f, at("HandRight").y, 0);
  ASSERT_NE(ball, nullptr);
  auto* c = ball->getComponent<CauSam>();
  // The contact may take a few frames, so this waits for it, up to ten frames, before the two
  // seconds are measured.
  for (int f = 0; f < 10 && !c->isCheck; ++f) frame();
  ASSERT_TRUE(c->isCheck);
  EXPECT_FALSE(c->ChildBall->activeSelf()) << "the ball hides while it shocks";
  EXPECT_EQ(electrified(), 6);
  // The checks sit on both sides of the end: still shocking after 1.9 s, over after 2.1 s.
  run(1.9f);
  EXPECT_TRUE(ball->activeSelf()) << "still shocking";
  EXPECT_EQ(electrified(), 6);
  run(0.2f);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(electrified(), 0) << "normal skins again";
  // At 60 frames a second: about 120 frames of the record's damage, and each shock call takes
  // 0.02 for each of the six body pieces it touches.
  int frames = count(c->DamageData.damage);
  EXPECT_NEAR(frames, 120, 2);
  // With 120 frames of damage this expects 720 small hits. The count follows the measured frames,
  // so a frame more or less does not matter here.
  EXPECT_EQ(count(0.02f), 6 * frames);
  EXPECT_EQ(c->ChildDien->transform().localScale().x, c->StarScale.x) << "the aura's pulse is undone";
}

// Every character has an x-ray skin for every part, drawn on the same spot as its normal skin.
TEST_F(ElectricTest, EveryCharactersPartsHaveTheirElectrifiedSkinAndGetTheirOwnBack) {
  for (int c = 0; c < CollisionParen::kCharacters; ++c) {
    SCOPED_TRACE(c);
    SaveData::SetNumbCharacter(c);
    // The character number is stored first because it decides which entry of BodyDien the parts
    // show after this event.
    Ulit::ListChaRandom.fire();
    for (const char* p : kParts) {
      auto* part = find(p)->getComponent<CollisionParen>();
      ASSERT_NE(part->ChildSprite->sprite, nullptr) << p;
      EXPECT_EQ(part->ChildSprite->sprite->name, part->BodyDien[c]) << p;
    }
    // The way back for the same character: the parts must now show entry c of BodyMy.
    Ulit::ListNoHit.fire();
    for (const char* p : kParts) {
      auto* part = find(p)->getComponent<CollisionParen>();
      ASSERT_NE(part->ChildSprite->sprite, nullptr) << p;
      EXPECT_EQ(part->ChildSprite->sprite->name, part->BodyMy[c]) << p;
    }
  }
}

TEST_F(ElectricTest, BallLightningTurnsAwayFromWallsAndTheFloorAndIsRefusedNearTheHeadAndFeet) {
  struct Case {
    const char* what;
    Vec2 at;
    Vec2 away;  // the side every new target lies on
  };
  for (Case k : {Case{"right wall", {22.4f, 2}, {-1, 0}}, Case{"left wall", {-22.4f, 2}, {1, 0}},
                 Case{"floor", {-12, -7.8f}, {0, 1}}}) {
    SCOPED_TRACE(k.what);
    GameObject* ball = CreateFix::Ins->CreateCauSam(k.at.x, k.at.y, 0);
    auto* c = ball->getComponent<CauSam>();
    for (int f = 0; f < 30; ++f) {
      frame();
      Vec2 p = ball->transform().position().xy();
      if (Vec2::distance(p, k.at) > 0.9f) break;  // moved off the obstacle: free to wander
      Vec2 d = c->PosStart - p;
      // The dot product is negative when the new target lies behind the obstacle. At the right
      // wall, a target 2 to the left gives (-2) * (-1) = 2, which passes; one to the right fails.
      EXPECT_GE(d.x * k.away.x + d.y * k.away.y, 0) << "frame " << f;
    }
    // Put away so that this ball does not wander about during the next case.
    rt.pool().despawn(ball);
  }

  select(8, 1);
  Vec2 torso = at("Body");
  int before = active(CreateFix::Ins->CauSam);
  tap(at("Head") + Vec2{4.2f, 1.5f});  // beyond 5 of the torso, within 5 of the head
  // About 4.53 from the foot, and the tap above is about 4.46 from the head, so both fall inside
  // the limit of 5.
  tap(at("FootRight") + Vec2{4.5f, 0.5f});
  EXPECT_EQ(active(CreateFix::Ins->CauSam), before);
  // About 6.51 from the torso. That this tap does place a ball shows that the weapon was ready and
  // the two before were refused for their position.
  tap(torso + Vec2{6.5f, -0.4f});  // beside the hand
  EXPECT_EQ(active(CreateFix::Ins->CauSam), before + 1);
}

TEST_F(ElectricTest, TheThundercloudShocksWhileItsBoltTouchesAndForOnePointEightSecondsAfter) {
  select(8, 5);
  tap({0, 9});
  GameObject* cloud = MainGame::Ins->objWeaponEight.get();
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(MainUi::Ins->BGNgoiSao) << "the starry background comes with the cloud";
  auto* m = cloud->getComponent<MayDenSet>();
  run(1.1f);
  EXPECT_FALSE(m->SetDamMay->activeSelf()) << "hanging, bolt hidden";
  press(cloud->transform().position().xy());
  frames(2);
  // A small move with the finger down turns the press into a drag, while the cloud stays above the
  // character.
  moveTo(cloud->transform().position().xy() + Vec2{0.3f, 0});
  frames(3);
  EXPECT_TRUE(m->SetDamMay->activeSelf());
  EXPECT_TRUE(m->isAttack);
  EXPECT_EQ(electrified(), 6);
  EXPECT_EQ(loop(sound().DamMaySam), 1.f) << "thunder while dragged";
  EXPECT_EQ(loop(sound().electricuted), 1.f);
  EXPECT_EQ(count(0.02f) % 6, 0) << "it hurts only through the shock";
  // No other amount may appear in the log: its size must equal the number of 0.02 hits, which come
  // in sixes, one for each part.
  EXPECT_EQ(dealt.size(), static_cast<size_t>(count(0.02f)));
  lift();
  frame();
  EXPECT_EQ(loop(sound().DamMaySam), 0.f);
  EXPECT_EQ(loop(sound().electricuted), 0.f);
  EXPECT_FALSE(m->SetDamMay->activeSelf());
  // With the frame after the release this makes about 1.62 s, and the next step leads to about
  // 1.92 s, so the end at 1.8 s lies between the two checks.
  run(1.6f);
  EXPECT_EQ(electrified(), 6) << "the after-shock";
  run(0.3f);
  EXPECT_EQ(electrified(), 0);

  // Pressed and let go away from the character, it ends nothing it did not start.
  cloud->transform().setPosition({12, 6, 0});
  frame();
  dealt.clear();
  press({12, 6});
  frames(3);
  lift();
  run(0.5f);
  EXPECT_FALSE(m->isThemMayGiay);
  EXPECT_TRUE(dealt.empty());

  // The recycle bin takes the cloud mid-shock: its loops and the shocked look end with it.
  Vec2 above = at("Head") + Vec2{0, 7.5f};  // the shocks turn the torso now and then
  cloud->transform().setPosition({above.x, above.y, 0});
  frame();
  press(above);
  frames(2);
  moveTo(above + Vec2{0.2f, 0});
  frames(3);
  ASSERT_TRUE(m->isAttack);
  // The finger is still down, so the clean-up has to come from the despawn and not from a release.
  rt.pool().despawn(cloud);
  frame();
  EXPECT_EQ(loop(sound().DamMaySam), 0.f);
  EXPECT_EQ(loop(sound().electricuted), 0.f);
  EXPECT_EQ(electrified(), 0);
  lift();
  frame();
}

class BatonTest : public ElectricTest {
 protected:
  // The baton out under the finger and brought up under the right hand, which it grabs.
  ElectronBarton* grabHand() {
    // Returns null when no baton appeared. It can also return a baton that has grabbed nothing, so
    // callers check isNoClick as well.
    select(4, 3);
    Vec2 start = at("Body") + Vec2{7, -2.5f};
    press(start);
    frame();
    GameObject* b = MainGame::Ins->objGameOne.get();
    if (!b) return nullptr;
    auto* e = b->getComponent<ElectronBarton>();
    Vec2 under = at("HandRight") - Vec2{1.55f, 1.2f};
    for (int i = 1; i <= 30 && !e->isNoClick; ++i) {
      // The finger covers the way in ten steps, half of it at i = 5, then waits at the end for up
      // to 20 more frames until the grab happens.
      moveTo(start + (under - start) * std::min(1.f, i / 10.f));
      frame();
    }
    return e;
  }
};

TEST_F(BatonTest, ItHoldsAPartAtItsTipShockingItUntilReleasedThenOnePointEightSecondsMore) {
  ElectronBarton* e = grabHand();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->isNoClick);
  EXPECT_EQ(e->objHit.get(), find("HandRight"));
  EXPECT_TRUE(e->imSprite->activeSelf()) << "lit while held";
  // Drops the hits of the approach, so the 12 frames that follow must log exactly 12 hits of the
  // baton's own damage.
  dealt.clear();
  frames(12);
  Vec2 tip = e->PosChild->transform().position().xy();
  EXPECT_LT(Vec2::distance(at("HandRight"), tip), 0.3f) << "the hand rides on the tip";
  EXPECT_EQ(electrified(), 6);
  EXPECT_EQ(count(e->DamageData.damage), 12);
  EXPECT_EQ(loop(sound().ElectricBatons), 1.f);
  EXPECT_EQ(loop(sound().electricuted), 1.f);
  lift();
  frame();
  EXPECT_FALSE(e->isNoClick) << "let go";
  EXPECT_TRUE(e->isCheck);
  run(1.6f);
  EXPECT_EQ(electrified(), 6);
  run(0.3f);
  EXPECT_EQ(electrified(), 0);
  EXPECT_EQ(loop(sound().ElectricBatons), 0.f);
  // Brings the time since the release to about 2.22 s, past the two seconds after which the baton
  // is taken back.
  run(0.3f);
  EXPECT_FALSE(e->gameObject().activeSelf()) << "the dispatcher takes it back 2 s after the release";
}

TEST_F(BatonTest, APanelOpeningMidShockOrTheEffectsSwitchGoingOffSilencesItsLoops) {
  ElectronBarton* e = grabHand();
  ASSERT_TRUE(e && e->isNoClick);
  frames(3);
  // The effects switch off: the baton still asks for its buzz every frame, but nothing sounds.
  sound().AduioWeapon = false;
  frames(2);
  EXPECT_EQ(loop(sound().ElectricBatons), 0.f);
  EXPECT_EQ(loop(sound().electricuted), 0.f);
  EXPECT_FALSE(sound().ElectricBatons->isPlaying());
  sound().AduioWeapon = true;
  frames(2);
  EXPECT_EQ(loop(sound().ElectricBatons), 1.f) << "back on, the baton turns it up again";

  // The shop opens: the dispatcher puts the held baton away; its loops and the look end at once.
  MainUi::Ins->IsClick = true;
  frames(2);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_EQ(loop(sound().ElectricBatons), 0.f);
  EXPECT_EQ(loop(sound().electricuted), 0.f);
  EXPECT_EQ(electrified(), 0) << "every part, not only the torso";
  MainUi::Ins->IsClick = false;
  lift();
  frame();

  // A baton let go without touching anyone shocks nobody when a panel opens before it is gone.
  press(at("Body") + Vec2{8, 2});
  frame();
  GameObject* idle = MainGame::Ins->objGameOne.get();
  ASSERT_NE(idle, nullptr);
  lift();
  frame();
  dealt.clear();
  MainUi::Ins->IsClick = true;
  run(0.5f);
  // A released baton is not put away by the panel at once, so it is still there and could shock
  // someone during this half second.
  EXPECT_TRUE(idle->activeSelf());
  EXPECT_TRUE(dealt.empty());
  EXPECT_EQ(electrified(), 0);
  MainUi::Ins->IsClick = false;
}

TEST_F(ElectricTest, AShootingStarShattersOnItsFirstContactAndOnlyABodyHitHurts) {
  // Straight down onto the floor: shards, fragments, dust; no harm even if it then meets the head.
  GameObject* star = CreateFix::Ins->CreateShootingstar(14, -5, 0);
  ASSERT_NE(star, nullptr);
  auto* s = star->getComponent<ShootingStat>();
  EXPECT_LT(s->Pos.x, 0) << "from the right half it aims across to the left";
  // Replaces the aimed flight with a straight fall, so the floor is the first thing it meets.
  star->getComponent<Rigidbody2D>()->setVelocity({0, -25});
  const int shards = active(CreateFix::Ins->ObjManhStar_1);
  for (int f = 0; f < 20 && s->Check; ++f) frame();
  ASSERT_FALSE(s->Check);
  EXPECT_EQ(active(CreateFix::Ins->ObjManhStar_1), shards + 1);
  EXPECT_GE(active(CreateEffect::Ins->ObjDaVo), 1);
  // The broken star stays active for a moment; it is sent at the head in that time to show that
  // its harm ended with the first contact.
  star->transform().setPosition({at("Head").x + 1.2f, at("Head").y, 0});
  star->getComponent<Rigidbody2D>()->setVelocity({-20, 0});
  frames(6);
  EXPECT_TRUE(dealt.empty()) << "a star that hit the ground first never hurts";
  run(0.2f);
  EXPECT_FALSE(star->activeSelf());
  run(3.f);
  EXPECT_EQ(active(CreateFix::Ins->ObjManhStar_1), shards) << "the shards are taken back";

  // Into the head: one hit of the record.
  star = CreateFix::Ins->CreateShootingstar(at("Head").x + 2.5f, at("Head").y, 0);
  // Fetched again, because s belongs to the star of the first half.
  s = star->getComponent<ShootingStat>();
  star->getComponent<Rigidbody2D>()->setVelocity({-25, 0});
  for (int f = 0; f < 20 && s->Check; ++f) frame();
  // A few frames more, so that a second hit from the same contact would show in the count.
  frames(3);
  EXPECT_EQ(count(s->DamageData.damage), 1);
  EXPECT_FLOAT_EQ(s->DamageData.damage, 5.f);
}

TEST_F(ElectricTest, BurningFragmentsLeaveAFireOnThePartTheyHitExceptInTheTestBuild) {
  for (bool testBuild : {false, true}) {
    SCOPED_TRACE(testBuild ? "test build" : "game");
    // The API object stays in the scene once made, so the round without it has to come first.
    API* api = testBuild ? &rt.activeScene().createObject("API")->addComponent<API>() : nullptr;
    if (api) api->testGame = true;
    GameObject* bit = CreateFix::Ins->CreateFireNho(at("Head").x + 1.6f, at("Head").y, 0);
    ASSERT_NE(bit, nullptr);
    bit->getComponent<Rigidbody2D>()->setVelocity({-20, 0});
    auto* f = bit->getComponent<FireStar>();
    frames(10);
    EXPECT_FALSE(bit->activeSelf()) << "back in the pool on contact";
    // Read after the fragment went back to the pool: the object is kept there, so its component
    // can still be asked for the fire.
    GameObject* fire = f->ObjFire.get();
    if (testBuild) {
      // Passes when there is no fire, when it hangs on something other than the head, or when it
      // is switched off.
      EXPECT_TRUE(!fire || fire->transform().parent() != &find("Head")->transform() || !fire->activeSelf());
    } else {
      ASSERT_NE(fire, nullptr);
      EXPECT_EQ(fire->transform().parent(), &find("Head")->transform());
      EXPECT_TRUE(fire->activeSelf());
      // The second round may get the same fragment from the pool; without this it would find the
      // fire of the first round and fail.
      f->ObjFire.reset();
    }
  }
}

}  // namespace
}  // namespace bk
