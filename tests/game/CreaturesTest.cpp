/*
 * Plays the shark, the piranha and the clam in a full game scene and checks what they do to the
 * character. The shark's swallow is followed on a clock: it hides the character, deals its damage,
 * shows the character again and only later frees the field. Some tests call the bite directly or
 * set its flag so the timing is exact, while others go through presses, drags and lifts as a
 * player would. Because creatures and body models are pooled, the tests also check that a used or
 * interrupted one leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Contact.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/CharacterHome.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/SaveData.hpp"
#include "game/weapons/creatures/CaPiranha.hpp"
#include "game/weapons/creatures/Chong.hpp"
#include "game/weapons/creatures/ColliderPiraha.hpp"
#include "game/weapons/creatures/MaPiraha.hpp"
#include "game/weapons/creatures/eatPl.hpp"
#include "support/GameScene.hpp"

namespace bk {
namespace {

class CreaturesTest : public test::GameScene {
 protected:
  // One frame runs before the component is returned, so the shark has had its first update. The
  // reference stays usable after a despawn because the pool keeps the object.
  eatPl& shark(Vec3 at) {
    GameObject* g = CreateFix::Ins->CreateShark(at.x, at.y, 0);
    frames(1);
    return *g->getComponent<eatPl>();
  }
  // Calls the trigger handler directly instead of waiting for physics to bring the two together,
  // so the swallow starts at a known moment.
  void touch(eatPl& mouth, GameObject* part) {
    Contact c;
    c.other = part;
    mouth.onTriggerEnter(c);
  }
  // The model's template depends on the stored character number, so it is looked up again on each
  // call.
  const std::string& bodyModel() { return CreateFix::Ins->objAnimatonBody[SaveData::GetNumbCharacter()]; }
  // The swallow holds the field through the same MainUi flag whose name belongs to the nuke.
  bool blocked() { return MainUi::Ins->IsBoomHatNhan; }
  bool characterShown() { return CharacterHome::Shown(); }
  // A waiting piranha whose nose is `gap` short of the part's middle, facing it.
  ColliderPiraha& piranhaBefore(GameObject* part, float gap = 1.8f) {
    Vec3 p = part->transform().position();
    GameObject* g = CreateFix::Ins->CreatePrianha(p.x - gap, p.y, 0);
    frames(1);
    return *g->getComponent<ColliderPiraha>();
  }
};

// The timeline: the model appears after 0.1 s, six pieces deal 3 each for 18 in all and are done
// by 3.6 s, the character is back by about 4.7 s, and the mouth and the field are free again at
// 7.6 s.
TEST_F(CreaturesTest, ASwallowOfSixPiecesDealsEighteenAndHoldsTheFieldForSevenPointSixSeconds) {
  eatPl& mouth = shark({12, 4, 0});
  ASSERT_EQ(CharacterHome::ChildPL.size(), 6u);
  Vec3 handHome = CharacterHome::vector3Pos[2];
  // Moving the hand away makes the later position check meaningful: only a real reset brings it
  // home.
  find("HandLeft")->transform().setPosition({-6, -1, 0});  // knocked about before the bite
  touch(mouth, find("HandLeft"));
  EXPECT_STREQ(mouth.phase(), "swallowing");
  EXPECT_TRUE(blocked());
  EXPECT_FALSE(characterShown());
  EXPECT_FALSE(mouth.isCollider);
  EXPECT_EQ(mouth.skeletonGit->currentAnimation(), "atk");

  run(0.15f);
  ASSERT_NE(mouth.bodyModel(), nullptr);
  EXPECT_EQ(active(bodyModel()), 1);
  EXPECT_TRUE(mouth.bodyModel()->transform().isChildOf(&mouth.transform()));
  // Touches on the field do nothing meanwhile.
  MainGame::Ins->SelectWeapon(7, 2);
  press({-12, 6});
  frames(2);
  lift();
  frames(1);
  EXPECT_EQ(active("ObjPrianha"), 0);

  run(3.5f);  // 0.1 + 6 x 0.5 + the last piece's 0.5
  EXPECT_EQ(dealt, std::vector<float>(6, 3.f));
  EXPECT_FALSE(characterShown());
  run(1.05f);  // 4.7 s in: the character is back where it started
  EXPECT_TRUE(characterShown());
  EXPECT_NEAR(find("HandLeft")->transform().position().x, handHome.x, 0.5f);
  EXPECT_NEAR(find("HandLeft")->transform().position().y, handHome.y, 0.5f);
  EXPECT_STREQ(mouth.phase(), "resting");
  EXPECT_EQ(mouth.skeletonGit->currentAnimation(), "Idle2");

  run(2.8f);  // 7.5 s in
  // Checked on both sides of 7.6 s. The character has been visible for almost three seconds by
  // now, so showing it again must not free the field.
  EXPECT_TRUE(blocked());
  run(0.2f);
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(mouth.isCollider);
  EXPECT_STREQ(mouth.phase(), "roaming");
  EXPECT_EQ(active(bodyModel()), 0);
  EXPECT_EQ(mouth.bodyModel(), nullptr);
}

TEST_F(CreaturesTest, FiftySwallowsLeaveNoBodyModelBehind) {
  eatPl& mouth = shark({12, 4, 0});
  for (int i = 0; i < 50; ++i) {
    touch(mouth, i % 2 ? find("Head") : find("HandRight"));
    // 77 coarse frames of 0.1 s make 7.7 s, just past a full swallow, so the next touch meets a
    // mouth that is ready again.
    for (int f = 0; f < 77; ++f) rt.frame(0.1f);
    ASSERT_EQ(active(bodyModel()), 0) << "after swallow " << i + 1;
  }
  EXPECT_EQ(mouth.swallows(), 50);
  // One instance served all fifty swallows. If a model were not returned, the pool would have had
  // to build another.
  EXPECT_EQ(rt.pool().instanceCount(bodyModel()), 1);
  EXPECT_TRUE(characterShown());
}

// Returning the shark in mid swallow cuts off the steps that would undo its effects, so the return
// itself must show the character, free the field and give back the model.
TEST_F(CreaturesTest, ASharkPutAwayMidSwallowGivesTheCharacterBackAndItsModelToThePool) {
  eatPl& mouth = shark({12, 4, 0});
  touch(mouth, find("Head"));
  run(1);
  ASSERT_EQ(active(bodyModel()), 1);
  rt.pool().despawn(&mouth.gameObject());
  frames(1);
  EXPECT_TRUE(characterShown());
  EXPECT_FALSE(blocked());
  EXPECT_EQ(active(bodyModel()), 0);
  // The next shark is a fresh one, with no model riding along.
  eatPl& again = shark({12, 4, 0});
  // The pool hands out the same object again, so its phase has to be reset for the new use.
  EXPECT_EQ(&again, &mouth);
  EXPECT_EQ(active(bodyModel()), 0);
  EXPECT_STREQ(again.phase(), "roaming");
}

TEST_F(CreaturesTest, TheMouthLooksToWorldMinusXWhicheverWayTheSharkFaces) {
  struct Case {
    float x, turn;
    const char* animation;
  };
  // Right of the character the probe finds it, even turned to face +x; left of it, never.
  for (Case c : {Case{7, 0, "atk_mouth_open"}, Case{7, 180, "atk_mouth_open"}, Case{-7, 180, "Idle2"}}) {
    SCOPED_TRACE(c.x);
    // Spawned at the torso's height so that a probe going straight sideways can meet the
    // character.
    eatPl& mouth = shark({c.x, find("Body")->transform().position().y, 0});
    mouth.transform().setEulerAngles({0, c.turn, 0});
    frames(2);
    EXPECT_EQ(mouth.skeletonGit->currentAnimation(), c.animation);
    // Put away before the next case so that two sharks never probe the same character.
    rt.pool().despawn(&mouth.gameObject());
    frames(1);
  }
}

TEST_F(CreaturesTest, DraggingMovesTheSharkOnlyWhileNoPanelHoldsThePointer) {
  eatPl& mouth = shark({10, 4, 0});
  Transform& t = mouth.transform();
  MainUi::Ins->IsClick = true;
  press({10, 4});
  frames(1);
  drag({4, 2}, 30);
  EXPECT_NEAR(t.position().x, 10, 1e-4f);
  // The finger is still down from the first press. Once the panel lets go, the same drag starts to
  // move the shark without a new press.
  MainUi::Ins->IsClick = false;
  drag({4, 2}, 60);
  EXPECT_LT(t.position().x, 8);
  EXPECT_LT(t.position().y, 4);
  EXPECT_EQ(t.eulerAngles().y, 0);  // right of the torso, facing it
  lift();
}

// The five seconds count from the moment it is put out. No throw is made here, so the return
// cannot depend on one.
TEST_F(CreaturesTest, APiranhaIsGoneFiveSecondsAfterItWasPutOutThrownOrNot) {
  GameObject* p = CreateFix::Ins->CreatePrianha(-10, 6, 0);
  run(4.9f);
  EXPECT_TRUE(p->activeSelf());
  run(0.2f);
  EXPECT_FALSE(p->activeSelf());
}

TEST_F(CreaturesTest, AnArmedPiranhaBitesABodyPartAboutThirteenTimesButNeverTheHead) {
  struct Case {
    bool head;
    int minBites, maxBites;
  };
  // The head first: a bite lets the ragdoll go, and the character no longer stands where it did.
  for (Case c : {Case{true, 0, 0}, Case{false, 12, 13}}) {
    SCOPED_TRACE(c.head ? "head" : "torso");
    dealt.clear();
    ColliderPiraha& bite = piranhaBefore(c.head ? find("Head") : find("Body"));
    // A second passes unarmed. With the 3.9 s after it, the fish is still just inside its 5 s life
    // when the bites are counted.
    run(1);
    // Set by hand instead of throwing, so the fish is armed while still facing the part it was
    // placed before.
    bite.isEatPl = true;
    run(3.9f);
    nlohmann::json snap;
    bite.snapshot(snap);
    EXPECT_GE(bite.bites(), c.minBites) << snap.dump();
    EXPECT_LE(bite.bites(), c.maxBites) << snap.dump();
    EXPECT_NEAR(total(), 0.3f * bite.bites(), 1e-4f);
    run(0.2f);
    EXPECT_FALSE(bite.gameObject().activeSelf());
    EXPECT_EQ(bite.transform().parent(), nullptr);  // let go of the part on its way back
  }
}

TEST_F(CreaturesTest, ThrowingThePiranhaStopsItsSwimAndArmsItsBite) {
  MainGame::Ins->SelectWeapon(7, 2);
  press({-12, 4});
  frames(2);
  ASSERT_EQ(active("ObjPrianha"), 1);
  // The newest entry is the one just put out. The handle can be empty, hence the check before use.
  GameObject* p = MainGame::Ins->SpwamType_Two.back().get();
  ASSERT_NE(p, nullptr);
  auto* swim = p->getComponent<CaPiranha>();
  auto* bite = p->getComponent<ColliderPiraha>();
  // While held it swims and cannot bite; the lift flips both flags and hands the body to physics
  // as a dynamic one.
  EXPECT_TRUE(swim->checkBullet);
  EXPECT_FALSE(bite->isEatPl);
  drag({-8, 2}, 20);
  EXPECT_GT(p->transform().position().x, -12);  // it swims after the finger
  lift();
  frames(2);
  EXPECT_FALSE(swim->checkBullet);
  EXPECT_TRUE(bite->isEatPl);
  EXPECT_EQ(p->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
}

TEST_F(CreaturesTest, TheClamOpensAndShutsOnPresses) {
  GameObject* g = rt.pool().spawn("ObjChong", {14, -7.6f, 0}, {});
  auto* clam = g->getComponent<Chong>();
  ASSERT_NE(clam, nullptr);
  frames(1);
  // Presses alternate between open and shut. The third shows that closing leaves the clam ready to
  // open again.
  for (auto [open, state] : {std::pair{1, "appear"}, std::pair{0, "Close"}, std::pair{1, "appear"}}) {
    press({14, -7.8f});
    frames(1);
    // The finger is lifted and a frame runs before the next round, so the following press counts
    // as a new one.
    lift();
    frames(1);
    EXPECT_EQ(clam->numberClick, open);
    EXPECT_EQ(clam->animator->currentState(), state);
  }
}

}  // namespace
}  // namespace bk
