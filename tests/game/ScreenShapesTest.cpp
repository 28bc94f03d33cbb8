/*
 * Walks the running interface through five screen shapes and fails when controls overlap or leave
 * the screen. The work is done in faultsAtEveryShape(), which resizes the static Screen, runs a
 * frame, reads the controls back through UiDebug and returns the faults as text, so a passing
 * check is an empty string and a failing one lists what is wrong. The tests bring the game, the
 * loading scene or a house ad into a given state first and then call it. Two tests skip the
 * interface walk and check the canvas scaling and the camera's view by numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Screen.hpp"
#include "engine/services/AdNetwork.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiDebug.hpp"
#include "game/hud/MainUi.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/services/NoInters.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/startup/ConsentForm.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/ClaimCoin.hpp"
#include "game/ui/ads/HouseAdCatalog.hpp"
#include "game/ui/ads/HouseAdInline.hpp"
#include "game/ui/ads/HouseAdNetwork.hpp"
#include "game/ui/ads/HouseAdScreen.hpp"
#include "support/GameSceneRun.hpp"

namespace bk {
namespace {

// The shapes phones and tablets come in, and a square window, at their usual pixel sizes.
struct Shape {
  const char* name;
  int width, height;
};
// The sizes are landscape or square and share a height of 1080, so it is the width that moves from
// one shape to the next.
constexpr Shape kShapes[] = {
    {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080}, {"1:1", 1080, 1080}};

class ScreenShapesTest : public test::GameSceneRun {
 protected:
  // The screen size is static and outlives the fixture, so it is put back before the next test
  // starts.
  void TearDown() override {
    Screen::setSize(1280, 720);
    test::GameSceneRun::TearDown();
  }
  // The layout faults of what is on screen now, at every shape, one line each.
  std::string faultsAtEveryShape() {
    // Faults are gathered over the five shapes instead of stopping at the first, so one failure
    // shows which shapes share a problem.
    std::string out;
    for (const Shape& s : kShapes) {
      Screen::setSize(s.width, s.height);
      // The frame lets the interface take up the new size before its controls are read.
      frame();
      std::vector<UiDebug::Control> controls = UiDebug::controls();
      // An empty list of controls would have no faults either, so this keeps a blank screen from
      // passing.
      EXPECT_GT(controls.size(), 3u) << s.name << ": the check sees the interface";
      for (const UiDebug::Fault& f : UiDebug::layoutFaults(controls)) {
        out += std::string(s.name) + " " + f.kind + ": " + UiDebug::pathOf(*f.a.object);
        // The second object is null for a fault that concerns a single control; only a pair gets
        // the " / " part.
        if (f.b.object) out += " / " + UiDebug::pathOf(*f.b.object);
        out += "\n";
      }
    }
    // The presses that follow a check are made at 16:9 again, whatever shape came last in the
    // table.
    Screen::setSize(1920, 1080);
    frame();
    return out;
  }
  // One entry of a walk through the panels: open brings a panel up and waits for it, close leaves
  // the screen as the next entry expects it.
  struct Step {
    const char* panel;
    std::function<void()> open, close;
  };
  // A failed ASSERT returns from this helper alone, so the step that called it carries on after
  // the failure is recorded.
  void pressOrFail(const std::string& name) { ASSERT_TRUE(press(name)) << name; }
  // Builds a step from two button names. settle is the time in seconds given to the opening before
  // the shapes are checked.
  Step pressed(const char* panel, std::string opener, std::string closer, float settle = 1.5f) {
    // The lambdas run long after this call has returned, so they hold copies of the names; a
    // reference to a parameter would dangle.
    return {panel,
            [=, this] {
              pressOrFail(opener);
              run(settle);
            },
            [=, this] {
              // An empty closer leaves the panel open, for steps that go on inside it.
              if (!closer.empty()) pressOrFail(closer);
              run(1.f);
            }};
  }
};

// The canvas must be at least the reference size on both axes and equal to it on one, so a
// different shape adds room along a single axis and takes none away.
TEST_F(ScreenShapesTest, CanvasMatchesTheShorterSideSoTheReferenceLayoutAlwaysFits) {
  for (const Shape& s : kShapes) {
    Screen::setSize(s.width, s.height);
    Vec2 size = Canvas::size();
    EXPECT_GE(size.x, Canvas::kReferenceWidth - 0.01f) << s.name;
    EXPECT_GE(size.y, Canvas::kReferenceHeight - 0.01f) << s.name;
    // Without this a canvas larger than the reference on both axes would pass, with its controls
    // drawn smaller than they need to be.
    EXPECT_TRUE(size.x < Canvas::kReferenceWidth + 0.01f || size.y < Canvas::kReferenceHeight + 0.01f) << s.name;
    // Canvas units times the scale factor must come back to screen pixels.
    EXPECT_NEAR(size.x * Canvas::scaleFactor(), s.width, 0.01f) << s.name;
  }
}

TEST_F(ScreenShapesTest, WorldViewKeepsThePlayFieldAndTheFloorInSight) {
  launch();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The field is a half width around x = 0. A 4:3 view 42.6 units wide is 31.95 tall, so with its
  // bottom held at -12 its top is near 20; the extra height has to go above the play field.
  const float floorY = -8.5f, field = 21.3f;
  for (const Shape& s : kShapes) {
    Screen::setSize(s.width, s.height);
    // Screen y grows downwards: (0, height) is the bottom left corner and (width, 0) the top
    // right.
    Vec3 left = cam->screenToWorld({0, static_cast<float>(s.height)});
    Vec3 right = cam->screenToWorld({static_cast<float>(s.width), 0});
    EXPECT_LE(left.x, -field + 0.01f) << s.name;
    EXPECT_GE(right.x, field - 0.01f) << s.name;
    // The ground keeps its place at the bottom: as much under the floor as on a 16:9 screen.
    EXPECT_NEAR(left.y, -12.f, 0.01f) << s.name;
    // The top edge must lie above 11.5, even on the widest shape.
    EXPECT_GT(right.y, floorY + 20.f) << s.name;
  }
}

// Plays through the panels in one session and checks the shapes at each stop. The saved values are
// set before launch() because they decide which panels and buttons the session meets.
TEST_F(ScreenShapesTest, HudAndEveryPanelAPlayerOpensHaveNoControlOverAnotherOrOffTheScreen) {
  SaveData::SetRate(3);                // past the first-run layout
  SaveData::SetTutorialStart2_(1);     // and past the first weapon's choice
  SaveData::SetUserKill(2);            // the next knock-out is the third: its claim offers the trial
  SaveData::SetTypeAchievment_One(1);  // an award waits to be claimed
  launch();
  SaveData::SetCoindGold(5000);
  MainUi::Ins->TextGoldTime();
  // The order matters, as a step starts from what the last one left. The profile stays open under
  // its two pickers and closes in a step of its own; the achievements do the same around their
  // reward.
  std::vector<Step> steps = {
      {"HUD", [] {}, [] {}},
      pressed("shop", "BtnShop", "BtnClose", 0.6f),
      pressed("weapon panel", "BtnWeaponPanel", "BtnCloseWeapons"),
      pressed("settings", "BtnSetting", "BtnSettingClose"),
      pressed("daily check-in", "BtnDiemDanh", "BtnDiemDanhClose"),
      pressed("profile", "BtnProfile", ""),
      pressed("character picker", "BtnProfileChars", "BtnCloseCharacters"),
      pressed("background picker", "BtnProfileBGs", "BtnCloseBackgrounds"),
      {"profile closed", [] {}, [this] { pressOrFail("BtnCloseProfile"); }},
      pressed("achievements", "BtnAchievment", ""),
      pressed("achievement reward", "BtnAchievmentClaim_1", "BtnAchClaimCoin", 1.2f),
      {"achievements closed", [this] { run(2.5f); },
       [this] {
         pressOrFail("BtnAchievmentClose");
         run(1.f);
       }},
      {"free coins",
       [this] {
         ClaimCoin* tab = find("BtnClaimCoin")->getComponent<ClaimCoin>();
         // The countdown is zeroed both in the component and in the save, so the offer is ready
         // without waiting for it.
         tab->TimeCountDown = 0;
         SaveData::SetTimeCountDown(0);
         run(1.f);
         pressOrFail("BtnClaimCoin");
         run(1.2f);
       },
       [this] {
         pressOrFail("BtnGoldClose");  // pays the offer: the coins fly, then the pop-up leaves
         run(3.5f);
       }},
      {"weapon unlock",
       [this] {
         // With no coins the price of 150 cannot be paid, so the press leads to the unlock pop-up.
         SaveData::SetCoindGold(0);
         pressOrFail("BtnShop");
         run(0.6f);
         pressOrFail("BtnWeapon_3");  // 150 coins or two videos
         run(1.2f);
       },
       [this] {
         pressOrFail("BtnPopUpWeaponClose");
         run(0.6f);
         pressOrFail("BtnClose");
         run(1.f);
       }},
      // A new player's round: the free ways through the gift box, the gacha and the reward.
      {"gift box",
       [this] {
         // The rate was 3 until here; 0 is set before the knock-out because the panels at the
         // round's end depend on it.
         SaveData::SetRate(0);
         knockOut();
         run(2.f);  // the panel has come in
       },
       [] {}},
      pressed("gacha", "BtnGitBoxClaimFree", ""),
      {"gacha box open",
       [this] {
         // The claim that closes this step leads on by itself: the next two steps press nothing to
         // open, they just wait 2 s for the reward and 5 s for the trial.
         pressOrFail("BtnGaChaBox_0");
         run(3.f);
       },
       [this] { pressOrFail("BtnGaChaClaimFree"); }},
      {"knock-out reward", [this] { run(2.f); }, [this] { pressOrFail("BtnKOClaimFree"); }},
      {"character trial", [this] { run(5.f); }, [this] { pressOrFail("BtnTryClose"); }},
      // Last: closing the rate-us panel brings the gift box back.
      {"rate us",
       [this] {
         MainUi::Ins->ObjRate->setActive(true);
         run(1.f);
         // Four stars keep the panel open, while five would close it and leave nothing to measure.
         pressOrFail("BtnStar4");
         run(0.5f);
       },
       [this] { pressOrFail("BtnRateClose"); }},
      {"no connection",
       [this] {
         // The panel is switched on directly, so the check needs no simulated loss of the network.
         NoInters::Ins->pannalNoInternet->setActive(true);
         run(1.f);
       },
       [this] { NoInters::Ins->pannalNoInternet->setActive(false); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.panel);
    s.open();
    // Comparing with an empty string prints the list of faults when the step fails.
    EXPECT_EQ(faultsAtEveryShape(), "") << s.panel;
    s.close();
  }
}

TEST_F(ScreenShapesTest, LoadingScreenWithTheConsentFormAndTheBirthYearGateFitsEveryShape) {
  // Set before the scene loads, so that the form comes up and waits for an answer.
  ServiceSettings::current().consent = ServiceSettings::Consent::Ask;
  rt = std::make_unique<Runtime>();
  EventSystem events;
  rt->addSystem(&events);
  registerLoadingScene(*rt);
  rt->scenes().registerScene("MainGame", [](Scene& sc) { sc.createObject("GameRoot"); });
  ASSERT_TRUE(rt->scenes().loadSceneNow(kLoadingScene));
  run(1.f);
  // The settings are shared between tests, so the value goes back as soon as the form is up.
  ServiceSettings::current().consent = ServiceSettings::Consent::Accept;
  ASSERT_TRUE(ConsentForm::Ins && ConsentForm::Ins->shown());
  EXPECT_EQ(faultsAtEveryShape(), "") << "consent form";
  GameObject* accept = nullptr;
  // The form's button is looked up in the persistent scene, not in the active one.
  for (auto& o : rt->persistentScene().objects())
    if (o->name() == "BtnConsentAccept") accept = o.get();
  ASSERT_TRUE(accept && EventSystem::click(*accept));
  run(6.f);  // a new player: the loading steps stop at the gate
  ASSERT_TRUE(shown("PanelChooseYear"));
  EXPECT_EQ(faultsAtEveryShape(), "") << "birth-year gate";
  // events is a local while rt belongs to the fixture and outlives it, so the system is taken out
  // before the test returns.
  rt->removeSystem(&events);
}

// Past the first round but no starter weapon taken yet: the first-weapon card and its mark show
// beside the side buttons that came in with the round's end.
TEST_F(ScreenShapesTest, TheFirstWeaponCardClearsTheSideButtons) {
  SaveData::SetRate(1);
  SaveData::SetTutorialStart2_(0);
  launch();
  run(1.f);
  ASSERT_NE(find("FirstWeapons"), nullptr);
  // If the card were hidden the shapes could pass without it, so it has to be on screen first.
  ASSERT_TRUE(find("FirstWeapons")->activeInHierarchy());
  EXPECT_EQ(faultsAtEveryShape(), "");
}

TEST_F(ScreenShapesTest, HouseAdsFitEveryShape) {
  launch();
  Canvas& overlay = HouseAdNetwork::overlay(*rt);
  const HouseAdCatalog::Promo& promo = HouseAdCatalog::get().at(0);
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    // A scoped enum has no stream output of its own, so the trace shows its number.
    SCOPED_TRACE(static_cast<int>(f));
    HouseAdScreen& ad = HouseAdScreen::create(overlay.transform(), f, promo, 0.5f, 1.f, {});
    run(1.5f);
    EXPECT_EQ(faultsAtEveryShape(), "");
    ad.Close();
    // The closed ad gets time to leave, or its controls would be measured together with the next
    // format's.
    run(0.5f);
  }
  for (AdFormat f : {AdFormat::Banner, AdFormat::MRec}) {
    SCOPED_TRACE(static_cast<int>(f));
    AdRequest r;
    r.format = f;
    HouseAdInline& ad = HouseAdInline::create(overlay.transform(), r, promo, {});
    run(0.5f);
    EXPECT_EQ(faultsAtEveryShape(), "");
    // The inline formats are taken down by destroying their object; the short run after it lets
    // that take effect.
    GameObject::destroy(&ad.gameObject());
    run(0.1f);
  }
}

}  // namespace
}  // namespace bk
