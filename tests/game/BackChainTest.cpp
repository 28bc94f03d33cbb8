/*
 * Feeds simulated back presses into a launched game scene and checks what each one does: close the
 * topmost panel, get held by it, or bring up the quit question. The tests open panels through
 * button presses or by activating the object, run the scene for a while, then compare the topmost
 * marked panel with the outcome word kept in BackChain's last. Scene state carries over from one
 * press to the next within a test, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/ui/CloseOnBack.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/NoInters.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/BackChain.hpp"
#include "game/ui/ClaimCoin.hpp"
#include "game/ui/QuitConfirm.hpp"
#include "game/ui/ads/HouseAdCatalog.hpp"
#include "game/ui/ads/HouseAdNetwork.hpp"
#include "game/ui/ads/HouseAdScreen.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

class BackChainTest : public test::GameSceneRun {
 protected:
  // The press only takes effect as the scene runs, so settle must also cover whatever the close
  // sets off before the caller checks the result.
  void back(float settle = 1.2f) {
    Input::feedBack();
    run(settle);
  }
  // The object marked as the topmost open panel, or "" when none is open.
  std::string top() {
    CloseOnBack* t = CloseOnBack::Top();
    return t ? t->gameObject().name() : "";
  }
  // A failed ASSERT here leaves only this helper; the calling test carries on with its next line.
  void pressOrFail(const std::string& name) { ASSERT_TRUE(press(name)) << name; }
  bool asking() { return QuitConfirm::Ins && QuitConfirm::Ins->shown(); }
};

TEST_F(BackChainTest, BackClosesTheTopPanelFirstThenAsksAndStayingOrBackAgainKeepsTheGame) {
  SaveData::SetRate(3);
  launch();
  // Stops the test here, since last is read through this pointer further down.
  ASSERT_NE(BackChain::Ins, nullptr);
  pressOrFail("BtnProfile");
  run(1.f);
  pressOrFail("BtnProfileChars");
  run(1.f);
  EXPECT_EQ(top(), "PanelCharacters");
  back();
  EXPECT_EQ(top(), "ObjProfile") << "the picker goes first, the profile behind it stays";
  back();
  EXPECT_EQ(top(), "");
  EXPECT_FALSE(asking());
  back();
  EXPECT_TRUE(asking()) << "nothing left to close: ask before quitting";
  EXPECT_STREQ(BackChain::Ins->last, "asked");
  back();
  EXPECT_FALSE(asking()) << "back on the question means stay";
  EXPECT_FALSE(rt->quitRequested());
  back();
  ASSERT_TRUE(asking());
  pressOrFail("BtnQuitStay");
  EXPECT_FALSE(asking());
  // Staying dismissed the question, so another back has to raise it before the leave button can be
  // pressed.
  back();
  pressOrFail("BtnQuitLeave");
  EXPECT_TRUE(rt->quitRequested());
}

TEST_F(BackChainTest, EveryPanelWithAWayBackClosesOnBackAndThoseWithoutKeepThePress) {
  SaveData::SetRate(3);
  SaveData::SetTypeAchievment_One(1);
  launch();
  struct Step {
    const char* panel;  // the marked object expected on top once open
    std::function<void()> open;
    bool closes;  // false: the panel keeps the press
    float settle = 1.2f;
  };
  // All steps share one launch, and an empty open tests what the previous close left on top. The
  // no-internet panel comes last because it keeps the press and stays open, which would cover
  // anything after it.
  std::vector<Step> steps = {
      {"ObShop",
       [this] {
         pressOrFail("BtnShop");
         run(0.6f);
       },
       true},
      {"ObjWeapon", [this] { pressOrFail("BtnWeaponPanel"); }, true},
      {"ObjSetting", [this] { pressOrFail("BtnSetting"); }, true},
      {"PopUpDiemDanh", [this] { pressOrFail("BtnDiemDanh"); }, true},
      {"objPanelSpin", [this] { pressOrFail("BtnSpin"); }, true},
      {"ObjSetting", [this] { pressOrFail("BtnSetting"); }, true},
      {"RatePopup",
       [this] {
         pressOrFail("BtnSetting");
         run(1.f);
         pressOrFail("BtnRateUs");
       },
       true},
      {"ObjSetting", [] {}, true},  // the pop-up closed first, the settings under it next
      {"ObjAchievment", [this] { pressOrFail("BtnAchievment"); }, true},
      {"PopUpAchievmentCard",
       [this] {
         pressOrFail("BtnAchievment");
         run(1.f);
         pressOrFail("BtnAchievmentClaim_1");
         run(1.2f);
       },
       false},
      // The claim puts the card away once its coins have flown; the list under it closes next.
      {"ObjAchievment",
       [this] {
         pressOrFail("BtnAchClaimCoin");
         run(3.5f);
       },
       true},
      {"objBgGold",
       [this] {
         // Both the running countdown and the saved one are zeroed, then the scene gets a second
         // before the press.
         find("BtnClaimCoin")->getComponent<ClaimCoin>()->TimeCountDown = 0;
         SaveData::SetTimeCountDown(0);
         run(1.f);
         pressOrFail("BtnClaimCoin");
         run(1.2f);
       },
       true, 3.5f},
      {"PopUpWeaponCard",
       [this] {
         // Earlier steps claim coins, so the balance is set to a known zero first.
         SaveData::SetCoindGold(0);
         pressOrFail("BtnShop");
         run(0.6f);
         pressOrFail("BtnWeapon_3");
         run(1.2f);
       },
       true},
      {"ObShop", [] {}, true},
      {"ObjRate", [] { MainUi::Ins->ObjRate->setActive(true); }, true},
      {"ObjGitBox", [] {}, true},   // the rate-us panel's close brought the gift box
      {"ObjKO", [] {}, true, 3.f},  // which led on to the reward panel
      {"pannalNoInternet", [] { NoInters::Ins->pannalNoInternet->setActive(true); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.panel);
    s.open();
    run(1.f);
    // Fatal on purpose: with the wrong panel on top, the later steps would start from the wrong
    // state.
    ASSERT_EQ(top(), s.panel);
    back(s.settle);
    EXPECT_STREQ(BackChain::Ins->last, s.closes ? "closed" : "held");
    // Another panel may now be on top, as when RatePopup uncovers ObjSetting, so only a change is
    // required.
    if (s.closes) EXPECT_NE(top(), s.panel);
    else EXPECT_EQ(top(), s.panel);
    // A held press must not fall through to the quit question either.
    EXPECT_FALSE(asking());
  }
}

TEST_F(BackChainTest, AHouseAdClosesOnBackOnlyOnceItMayAndAVideoIsAbandoned) {
  launch();
  Canvas& overlay = HouseAdNetwork::overlay(*rt);
  int closed = 0;
  HouseAdScreen::Handlers h;
  h.closed = [&] { ++closed; };
  HouseAdScreen::create(overlay.transform(), AdFormat::Interstitial, HouseAdCatalog::get().at(0), 2.f, 1.f, h);
  run(0.5f);
  back();
  EXPECT_STREQ(BackChain::Ins->last, "held") << "the close button has not come yet";
  EXPECT_EQ(closed, 0);
  // back() itself ran 1.2 s, so the next press comes 0.5 + 1.2 + 1 = 2.7 s after the ad was
  // created.
  run(1.f);
  back();
  EXPECT_EQ(closed, 1);

  bool rewarded = false;
  h.rewarded = [&] { rewarded = true; };
  HouseAdScreen::create(overlay.transform(), AdFormat::Rewarded, HouseAdCatalog::get().at(0), 0.f, 5.f, h);
  run(0.5f);
  back();
  // The same counter goes from 1 to 2: abandoning the video still reports the close, but not the
  // reward.
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(rewarded);
}

}  // namespace
}  // namespace bk
