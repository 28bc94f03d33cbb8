/*
 * Plays round endings in a running game scene: a knock-out, the gift box or the reward panel, the
 * gacha, the coin payout, the character trial and the character's return. Saved values such as the
 * rate, the kill count and the gift-box-or-reward choice steer what a knock-out leads to, so tests
 * of later rounds set them before launch. They then press named buttons, run the clock past each
 * animation and check balance, pointer flags and health. The last two tests call static functions
 * directly and launch no scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/CharacterReturn.hpp"
#include "game/ui/CoinFlight.hpp"
#include "game/ui/GaCha.hpp"
#include "game/ui/GitBoxUi.hpp"
#include "game/ui/KOUI.hpp"
#include "game/ui/TryUser.hpp"
#include "game/ui/btnGaCha.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

class RoundEndTest : public test::GameSceneRun {
 protected:
  int coins() const { return SaveData::GetCoindGold(); }
  // Reads the counter on screen, which lags behind the saved balance while coins are flying.
  int shownCoins() const { return std::stoi(MainUi::Ins->textGold->text()); }
  // Ins is checked first, so an unset panel answers false instead of being dereferenced.
  bool koShown() const { return KOUI::Ins && KOUI::Ins->gameObject().activeSelf(); }
  bool giftShown() const { return GitBoxUi::Ins && GitBoxUi::Ins->gameObject().activeSelf(); }
  // Taps gacha box i; true when it starts to open.
  bool openBox(int i) {
    const btnGaCha* b = GaCha::Ins->Listbuttons[i].get();
    // A press that lands is not enough, since a box may refuse to open; opening() is read only
    // after the press. GaCha::Ins must be set before calling this.
    return press("BtnGaChaBox_" + std::to_string(i)) && b->opening();
  }
  // Knocked out with the round's dropped coins collected, so balances below are the panels' own.
  void knockOutAndSettle() {
    knockOut();
    run(3.f);
  }
  // Checks the end state shared by the ways out of a round. It takes 5 health off to prove that
  // damage gets through again, so the character is left slightly hurt.
  void expectBackAndHurtable() {
    EXPECT_FALSE(CharacterReturn::Ins->running());
    EXPECT_TRUE(HpBodyCTL::Ins->OnAccept);
    EXPECT_FLOAT_EQ(HpBodyCTL::Ins->HPCurrent, HpBodyCTL::FullHp);
    EXPECT_FALSE(MainUi::Ins->IsClick);
    HpBodyCTL::takeDame(5);
    EXPECT_FLOAT_EQ(HpBodyCTL::Ins->HPCurrent, HpBodyCTL::FullHp - 5);
  }
};

TEST_F(RoundEndTest, FirstRoundGiftBoxFreeGachaBoxAndFreeClaimThatPaysInTenShares) {
  launch();
  knockOutAndSettle();
  ASSERT_TRUE(giftShown());
  EXPECT_FALSE(koShown());
  EXPECT_TRUE(MainUi::Ins->IsClick);
  EXPECT_TRUE(shown("BtnGitBoxClaimFree"));
  EXPECT_FALSE(shown("BtnGitBoxClose"));
  EXPECT_FALSE(shown("BtnGitBoxContinue"));
  ASSERT_TRUE(press("BtnGitBoxClaimFree"));
  // The claim must drop this flag, as it marks a scene-wide sequence that holds other buttons
  // back.
  EXPECT_FALSE(MainUi::Ins->IsBoomHatNhan);
  run(0.5f);
  ASSERT_TRUE(GaCha::Ins && GaCha::Ins->gameObject().activeSelf());
  EXPECT_FALSE(giftShown());

  // The free box: its prize is paid when it bursts, then only the free way on shows.
  const int before = coins();
  ASSERT_TRUE(openBox(2));
  EXPECT_FALSE(openBox(0)) << "one box on the first visit";
  run(2.7f);
  const btnGaCha* box = GaCha::Ins->Listbuttons[2].get();
  EXPECT_TRUE(box->ValueCoin == 100 || box->ValueCoin == 300 || box->ValueCoin == 500);
  EXPECT_EQ(coins(), before + box->ValueCoin);
  EXPECT_EQ(box->textCoint->text(), std::to_string(box->ValueCoin) + " Coin");
  EXPECT_TRUE(shown("BtnGaChaClaimFree"));
  EXPECT_FALSE(shown("BtnGaChaTiepTuc"));
  EXPECT_FALSE(shown("BtnGaChaClaimX2"));
  // Extra time after the burst shows that the refusal is lasting and not just a pause while the
  // first box plays.
  run(2.f);
  EXPECT_FALSE(openBox(0));
  ASSERT_TRUE(press("BtnGaChaClaimFree"));
  EXPECT_FALSE(GaCha::Ins->gameObject().activeSelf());
  ASSERT_TRUE(koShown());

  // The free claim: all 250 stored at once, the counter rising 25 a coin as they land.
  EXPECT_TRUE(shown("BtnKOClaimFree"));
  EXPECT_FALSE(shown("BtnKOClaim"));
  const int start = coins();
  ASSERT_TRUE(press("BtnKOClaimFree"));
  EXPECT_EQ(coins(), start + 250);
  EXPECT_EQ(shownCoins(), start);
  run(1.55f);  // the first coins have landed, not all
  const int mid = shownCoins();
  EXPECT_GT(mid, start);
  EXPECT_LT(mid, start + 250);
  // Each of the ten coins adds 250 / 10 = 25, so a counter caught midway must stand a multiple of
  // 25 above its start.
  EXPECT_EQ((mid - start) % 25, 0);
  run(1.f);
  EXPECT_EQ(shownCoins(), start + 250);
  EXPECT_FALSE(koShown());
  // This state, saved as 1, makes the next knock-out open the reward panel directly; the next test
  // starts from it.
  EXPECT_TRUE(SiliderHP::Ins->OnGitBox);
  EXPECT_EQ(SaveData::GetTypeGitBox_A_KO(), 1);
  run(0.5f);
  expectBackAndHurtable();
}

TEST_F(RoundEndTest, ClaimAndCloseAlternateOrKeepThePanelAndTheNextOneOpensAfresh) {
  SaveData::SetRate(4);
  SaveData::SetUserKill(4);
  // The saved 1 makes the first knock-out lead to the reward panel, with no gift box before it.
  SaveData::SetTypeGitBox_A_KO(1);
  launch();

  // Close: no coins, same choice, the panel leaves the screen.
  knockOutAndSettle();
  ASSERT_TRUE(koShown());
  EXPECT_TRUE(shown("BtnKOClaim"));
  const int before = coins();
  ASSERT_TRUE(press("BtnKOClose"));
  EXPECT_FALSE(koShown()) << "a closed panel must leave, or the next knock-out finds it dead";
  EXPECT_FALSE(MainUi::Ins->IsBoomHatNhan);
  run(1.5f);
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(SiliderHP::Ins->OnGitBox);
  // Closing without a claim leaves the choice alone, so the following knock-out shows the reward
  // panel again; only the claim further down switches it to the gift box.
  EXPECT_EQ(SaveData::GetTypeGitBox_A_KO(), 1);
  expectBackAndHurtable();

  // The next knock-out opens the same kind of panel, and its buttons work.
  knockOutAndSettle();
  ASSERT_TRUE(koShown());
  EXPECT_TRUE(KOUI::Ins->OnClick);
  const int atClaim = coins();
  ASSERT_TRUE(press("BtnKOClaim"));
  EXPECT_FALSE(KOUI::Ins->OnClick);
  EXPECT_EQ(coins(), atClaim + 250);
  // Raised by hand to show that the ignored second press still lowers it.
  MainUi::Ins->IsBoomHatNhan = true;
  ASSERT_TRUE(press("BtnKOClaim")) << "still pressable";
  EXPECT_EQ(coins(), atClaim + 250) << "a second press after the choice pays nothing";
  EXPECT_FALSE(MainUi::Ins->IsBoomHatNhan) << "but every press gives the scene back";
  run(3.f);
  // The claim has flipped the choice, so the third knock-out brings the gift box.
  EXPECT_FALSE(SiliderHP::Ins->OnGitBox);
  expectBackAndHurtable();

  // Now the gift box; skipping it leads to the reward.
  knockOutAndSettle();
  ASSERT_TRUE(giftShown());
  EXPECT_TRUE(shown("BtnGitBoxClose"));
  EXPECT_TRUE(shown("BtnGitBoxContinue"));
  EXPECT_FALSE(shown("BtnGitBoxClaimFree"));
  ASSERT_TRUE(press("BtnGitBoxClose"));
  EXPECT_FALSE(giftShown());
  // No time passes between the press and this check: skipping swaps the two panels at once.
  EXPECT_TRUE(koShown());
}

TEST_F(RoundEndTest, GiftBoxAndGachaRewardedStepsPayOnlyWhenTheVideoIsWatched) {
  for (bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "video watched" : "no video");
    test::ScopedStore fresh;
    SaveData::SetRate(5);
    SaveData::SetUserKill(5);
    // No choice is saved in this fresh store, so the gift box comes up first, now with its
    // later-round buttons because of the rate and kills above.
    launch(granted);
    knockOutAndSettle();
    ASSERT_TRUE(giftShown());
    ASSERT_TRUE(press("BtnGitBoxContinue"));
    run(0.5f);
    EXPECT_EQ(giftShown(), !granted) << "without a reward the gift box stays, still usable";
    if (!granted) {
      EXPECT_TRUE(press("BtnGitBoxClose"));
      EXPECT_TRUE(koShown());
      shutdown();
      continue;
    }
    GaCha& g = *GaCha::Ins;
    ASSERT_TRUE(g.gameObject().activeSelf());
    ASSERT_TRUE(openBox(0));
    EXPECT_FALSE(openBox(1)) << "the second box waits for the video";
    run(2.7f);
    EXPECT_TRUE(shown("BtnGaChaTiepTuc"));
    EXPECT_TRUE(shown("BtnGaChaClaimX2"));
    auto pos = [this](const char* n) { return find(n)->getComponent<RectTransform>()->anchoredPosition(); };
    // While the video offer is shown, the way on sits at PosClaim; once the offer is gone it moves
    // to PosFree.
    EXPECT_EQ(pos("BtnGaChaTiepTuc").x, g.PosClaim.x);
    // The first box has already paid, so what is added from here on belongs to the second box. The
    // video button itself adds no coins; it only allows another box.
    const int before = coins();
    ASSERT_TRUE(press("BtnGaChaClaimX2"));
    EXPECT_EQ(pos("BtnGaChaTiepTuc").x, g.PosFree.x);
    EXPECT_FALSE(shown("BtnGaChaClaimX2"));
    ASSERT_TRUE(openBox(1));
    EXPECT_FALSE(openBox(2)) << "two boxes a visit";
    run(2.7f);
    EXPECT_EQ(coins(), before + g.Listbuttons[1]->ValueCoin);
    EXPECT_FALSE(shown("BtnGaChaClaimX2"));
    ASSERT_TRUE(press("BtnGaChaTiepTuc"));
    EXPECT_FALSE(g.gameObject().activeSelf());
    EXPECT_TRUE(koShown());
    shutdown();
  }
}

TEST_F(RoundEndTest, AGachaVisitWithNothingToOpenOffersTheFreeWayOn) {
  launch();
  GaCha& g = *find("ObjGaCha")->getComponent<GaCha>();
  g.onClickFree = true;  // this scene's free box is gone: the first-rounds visit has nothing to open
  // A failed ASSERT inside this lambda ends the lambda only, so the test continues after a broken
  // visit.
  auto visit = [&] {
    ASSERT_TRUE(press("BtnGitBoxClaimFree"));
    run(0.5f);
    ASSERT_TRUE(g.gameObject().activeSelf());
    EXPECT_FALSE(openBox(0));
    // The way on appears by itself after a wait, although no box has burst to bring it up.
    run(3.f);
    ASSERT_TRUE(shown("BtnGaChaClaimFree")) << "without it the player is stuck";
    ASSERT_TRUE(press("BtnGaChaClaimFree"));
    EXPECT_FALSE(g.gameObject().activeSelf());
  };

  // After the first knock-out the round is unpaid: the way on leads to the reward.
  knockOutAndSettle();
  ASSERT_EQ(SaveData::GetRate(), 1);
  visit();
  ASSERT_TRUE(koShown());
  ASSERT_TRUE(press("BtnKOClaimFree"));
  run(3.f);
  expectBackAndHurtable();

  // The gift box shown again by another panel after the reward: the way on closes the gacha and
  // hands the pointer back, and the paid round is not paid again.
  GitBoxUi::Ins->gameObject().setActive(true);
  visit();
  // The pointer flag must be down after the second visit, as no reward panel follows that would
  // release it later.
  EXPECT_FALSE(MainUi::Ins->IsClick);
  EXPECT_FALSE(koShown());
}

TEST_F(RoundEndTest, ThirdKnockOutOffersTheTrialAcceptedItPlaysAsTheOfferedCharacterUntilTheNextClaim) {
  SaveData::SetRate(2);
  // Two kills are saved so that the coming knock-out is the third, the one that offers the trial.
  SaveData::SetUserKill(2);
  SaveData::SetTypeGitBox_A_KO(1);
  launch(true);
  TryUser& trial = *TryUser::Ins;
  // The player's own character is 2; were the offer the same one, the checks on switching and
  // switching back would prove nothing.
  ASSERT_NE(trial.IdTypeUser, 2);
  knockOutAndSettle();
  ASSERT_EQ(SaveData::GetUserKill(), 3);
  const int before = coins();
  ASSERT_TRUE(press("BtnKOClaim"));
  // The claim marks the trial as pending right away, while the offer itself opens only after the
  // reward panel has gone.
  EXPECT_EQ(SaveData::GetTryUser(), TryUser::kPending);
  EXPECT_EQ(coins(), before + 250);
  run(2.6f);
  EXPECT_FALSE(koShown());
  EXPECT_FALSE(HpBodyCTL::Ins->OnAccept) << "the trial brings the character back, not the claim";
  EXPECT_TRUE(trial.open());
  run(1.f);
  EXPECT_TRUE(MainUi::Ins->IsClick);
  ASSERT_TRUE(press("BtnTryUser"));
  EXPECT_EQ(SaveData::GetNumbCharacter(), trial.IdTypeUser);
  // The own character is remembered here; without it the end of the trial could not restore it.
  EXPECT_EQ(SaveData::GetTryUserBack(), 2);
  EXPECT_FALSE(trial.IsCheckl);
  run(2.f);
  expectBackAndHurtable();

  // The next claim ends the trial: the player's own character again.
  HpBodyCTL::takeDame(HpBodyCTL::Ins->HPCurrent - HpBodyCTL::KnockOutHp);
  // The blow above removes exactly the health over KnockOutHp. This wait then covers the fall and
  // the time until the panel is up.
  run(5.6f);
  ASSERT_TRUE(giftShown());
  ASSERT_TRUE(press("BtnGitBoxClose"));
  ASSERT_TRUE(press("BtnKOClaim"));
  // The switch back happens in the press itself, before any coin lands, and clears the remembered
  // character to -1.
  EXPECT_EQ(SaveData::GetNumbCharacter(), 2);
  EXPECT_EQ(SaveData::GetTryUser(), TryUser::kDone);
  EXPECT_EQ(SaveData::GetTryUserBack(), -1);
}

TEST_F(RoundEndTest, DecliningTheTrialKeepsTheOwnCharacterAndAVideoThatDoesNotPayChangesNothing) {
  SaveData::SetRate(2);
  SaveData::SetUserKill(2);
  SaveData::SetTypeGitBox_A_KO(1);
  launch(false);
  knockOutAndSettle();
  ASSERT_TRUE(press("BtnKOClaim"));
  run(3.6f);
  TryUser& trial = *TryUser::Ins;
  ASSERT_TRUE(trial.open());
  // Unlike an answer, an unpaid video leaves the offer open, so it can still be declined
  // afterwards.
  ASSERT_TRUE(press("BtnTryUser"));  // no video: nothing
  EXPECT_TRUE(trial.open());
  EXPECT_EQ(SaveData::GetNumbCharacter(), 2);
  ASSERT_TRUE(press("BtnTryClose"));
  EXPECT_EQ(SaveData::GetTryUser(), TryUser::kDone);
  ASSERT_TRUE(press("BtnTryClose"));
  EXPECT_EQ(SaveData::GetTryUser(), TryUser::kDone) << "one choice per offer";
  run(2.f);
  EXPECT_EQ(SaveData::GetNumbCharacter(), 2);
  expectBackAndHurtable();
}

TEST_F(RoundEndTest, ATrialEndsWithTheOwnCharacterOnlyWhenOneWasAccepted) {
  struct Case {
    const char* what;
    // back is the character to return to, with -1 for none; a value of 0 or more is the mark of an
    // accepted trial.
    int state, back, character;
    int wantState, wantCharacter, wantBack;
  };
  // In the first row (3, 1, 0) the state moves to 4, character 1 returns and back is cleared. The
  // second has no character to return to, so 3 stays. The third is already at 4: character 0 is
  // kept although back was 1, and back is only cleared.
  const Case cases[] = {
      {"accepted, the run ended during it", 3, 1, 0, 4, 1, -1},
      {"offered, never answered: the state moves on, the character stays", 3, -1, 3, 4, 3, -1},
      {"ended through the shop", 4, 1, 0, 4, 0, -1},
      {"no trial", 0, -1, 2, 0, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScopedStore fresh;
    SaveData::SetTryUser(c.state);
    SaveData::SetTryUserBack(c.back);
    SaveData::SetNumbCharacter(c.character);
    // Only the second row, state 3 with nothing to return to, takes the other branch; the rest go
    // through the clean-up for a trial left by an earlier run.
    if (c.back >= 0 || c.state != 3) TryUser::EndTrialLeftByLastRun();
    else TryUser::ChangeChar();  // the next claim after a restart
    EXPECT_EQ(SaveData::GetTryUser(), c.wantState);
    EXPECT_EQ(SaveData::GetNumbCharacter(), c.wantCharacter);
    EXPECT_EQ(SaveData::GetTryUserBack(), c.wantBack);
  }
}

TEST_F(RoundEndTest, GachaPrizeTableByDraw) {
  // Draws 0 to 3 give prize 0, 4 to 6 prize 1 and 7 to 9 prize 2, so the first prize takes four of
  // the ten draws and the others three each.
  const int want[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
  for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(btnGaCha::PrizeIndex(draw), want[draw]) << draw;
}

}  // namespace
}  // namespace bk
