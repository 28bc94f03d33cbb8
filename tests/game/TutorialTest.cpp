#include "game/hud/Tutorial.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/ui/Button.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/ClickWeapon.hpp"
#include "support/MetaFixture.hpp"

namespace bk {
namespace {

class TutorialTest : public test::MetaFixture {
 protected:
  // What the touch dispatcher does when the finger lifts off the play field.
  void release() {
    game->StopTutorial();
    game->StartTutorial();
  }
  Vec3 handAt() { return tutorial->objChid->transform().position(); }
  void choose(int shopId) { shop->buttons().at(shopId)->NoAdS(); }
};

TEST_F(TutorialTest, TheGrabHintComesAfterIdlingAndGoesWhenThePlayerActs) {
  build();
  const float wait = tutorial->TimeSpeed;
  run(wait - 0.2f);
  EXPECT_FALSE(tutorial->handShown());
  run(0.4f);
  ASSERT_TRUE(tutorial->handShown());
  EXPECT_EQ(tutorial->shownHint(), 1);
  EXPECT_EQ(tutorial->aniChild->currentState(), "TuStart_1");
  EXPECT_NEAR(handAt().x, torso->transform().position().x, 1e-3f);  // on the character
  EXPECT_NEAR(handAt().y, torso->transform().position().y, 1e-3f);

  // A weapon used: the hand goes at once and does not come back while the finger is down.
  game->StopTutorial();
  EXPECT_FALSE(tutorial->handShown());
  run(wait + 1);
  EXPECT_FALSE(tutorial->handShown());

  // The finger lifts: the hints wait again. The start weapon (the grenade) arms the throw hint,
  // started after the grab hint, so its hand is the one that stays, beside the character.
  release();
  run(wait - 0.2f);
  EXPECT_FALSE(tutorial->handShown());
  run(0.4f);
  EXPECT_EQ(tutorial->shownHint(), 4);
  EXPECT_EQ(tutorial->aniChild->currentState(), "TuStart_4");
  EXPECT_NEAR(handAt().x, torso->transform().position().x + tutorial->weaponOffset.x, 1e-3f);

  // Dragging the character ends the grab hint (the finger clears its flag).
  tutorial->isTutorial_One = false;
  tutorial->StopTutorial_One();
  EXPECT_FALSE(tutorial->handShown());
  // The shop opening hides the hand too.
  release();
  run(wait + 0.2f);
  ASSERT_TRUE(tutorial->handShown());
  tutorial->ActiveChild(false);
  EXPECT_FALSE(tutorial->handShown());
  // Nor is a hint shown while a panel holds the pointer.
  ui->IsClick = true;
  release();
  run(wait + 0.2f);
  EXPECT_FALSE(tutorial->handShown());
}

TEST_F(TutorialTest, AChosenWeaponArmsItsOwnHintAndEndsTheGrabHintForTheScene) {
  build();
  struct Case {
    int shopId;
    int hint;
    const char* state;
  } cases[] = {{0, 3, "TuStart_3"}, {11, 4, "TuStart_4"}, {12, 2, "TuStart_2"}, {5, 5, "TuStart_5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shopId);
    choose(c.shopId);
    EXPECT_FALSE(tutorial->isImpactHold);
    EXPECT_FALSE(tutorial->wanted(0));
    release();
    run(tutorial->TimeSpeed + 0.2f);
    EXPECT_EQ(tutorial->shownHint(), c.hint);
    EXPECT_EQ(tutorial->aniChild->currentState(), c.state);
    game->StopTutorial();
  }
  // A weapon that arms no hint: nothing after a release.
  ClickWeapon& plain = *shop->buttons().at(9);
  plain.IsTutorialTwo = plain.IsTutorialThree = plain.IsTutorialFour = plain.IsTutorialFire = false;
  choose(9);
  release();
  run(tutorial->TimeSpeed + 1);
  EXPECT_FALSE(tutorial->handShown());
}

TEST_F(TutorialTest, TheFirstRunHoldsTheAdvancedControlsBackUntilTheFirstRoundIsOver) {
  build();
  const char* held[] = {"BtnShop", "ShopTab", "BtnSpin", "BtnDiemDanh"};
  for (const char* name : held) EXPECT_FALSE(shown(name)) << name;
  EXPECT_TRUE(shown("PanelTrans"));
  EXPECT_FALSE(shown("BtnSetting"));  // the side buttons wait for the first weapon
  EXPECT_TRUE(shown("FirstWeapons"));
  EXPECT_TRUE(shown("pos3"));
  EXPECT_FALSE(shown("pos1"));

  // The first weapon, taken from the first-run card: the shop's own free pistol, chosen at once.
  ASSERT_TRUE(press("BtnFirstWeapon0"));
  EXPECT_EQ(SaveData::GetTutorialStart2_(), 1);
  EXPECT_EQ(SaveData::GetTypeWeapon(0, 0), 1);
  int v[8];
  game->typeValues(v);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(api->calls().ShowFull, 0);
  EXPECT_TRUE(shown("BtnSetting"));
  EXPECT_FALSE(shown("FirstWeapons"));
  EXPECT_FALSE(shown("pos3"));
  // Choosing closed the shop the usual way, which must not bring its button back yet.
  EXPECT_FALSE(shown("BtnShop"));
  EXPECT_FALSE(shown("ShopTab"));

  // The first knock-out marks the achievements.
  tutorialStart->isChecks = true;
  tutorialStart->ActionTutorial_Three();
  EXPECT_TRUE(shown("pos1"));
  // The round ends ("Rate" counts it) but its panel still holds the scene: still held back.
  ui->IsBoomHatNhan = true;
  SaveData::SetRate(1);
  run(0.5f);
  for (const char* name : held) EXPECT_FALSE(shown(name)) << name;
  // It lets go of the scene, but a panel still holds the pointer (the gacha after the gift box).
  ui->IsBoomHatNhan = false;
  ui->IsClick = true;
  run(0.5f);
  for (const char* name : held) EXPECT_FALSE(shown(name)) << name;
  // The round's panels are done: the controls pop in.
  ui->IsClick = false;
  frame();
  for (const char* name : held) EXPECT_TRUE(shown(name)) << name;
  EXPECT_FALSE(shown("PanelTrans"));
  EXPECT_LT(find("BtnSpin")->transform().localScale().x, 1.f);
  run(1);
  EXPECT_NEAR(find("BtnSpin")->transform().localScale().x, 1.f, 1e-3f);
  // The first achievement claimed: its mark goes.
  tutorialStart->isChecks = false;
  tutorialStart->ActionTutorial_Three();
  EXPECT_FALSE(shown("pos1"));
}

struct LaterStart {
  const char* name;
  int rate, weaponStep, achievementStep;
  bool controls, sideButtons, firstWeapons, achievementMark;
};

void PrintTo(const LaterStart& c, std::ostream* os) { *os << c.name; }

class TutorialStartWake : public test::MetaFixture, public ::testing::WithParamInterface<LaterStart> {};

TEST_P(TutorialStartWake, ALaterStartShowsWhatTheStoredStepsAllow) {
  const LaterStart& c = GetParam();
  SaveData::SetRate(c.rate);
  SaveData::SetTutorialStart2_(c.weaponStep);
  SaveData::SetTutorialStart3_(c.achievementStep);
  build();
  for (const char* name : {"BtnShop", "ShopTab", "BtnSpin", "BtnDiemDanh"}) EXPECT_EQ(shown(name), c.controls) << name;
  EXPECT_EQ(shown("PanelTrans"), !c.controls);
  EXPECT_EQ(shown("BtnSetting"), c.sideButtons);
  EXPECT_EQ(shown("FirstWeapons"), c.firstWeapons);
  EXPECT_EQ(shown("pos1"), c.achievementMark);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStartWake,
                         ::testing::Values(LaterStart{"RoundOverWeaponChosenClaimPending", 1, 1, 1, true, true, false,
                                                      true},
                                           LaterStart{"RoundOverAchievementClaimed", 1, 1, 2, true, true, false, false},
                                           LaterStart{"WeaponChosenNoRoundYet", 0, 1, 0, false, true, false, false},
                                           LaterStart{"RoundOverButNoStarterTaken", 1, 0, 0, true, true, true, false}),
                         [](const ::testing::TestParamInfo<LaterStart>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace bk
