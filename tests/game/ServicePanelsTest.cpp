/*
 * Checks the panels and messages that depend on device services: the weekday notification plan,
 * the rating panel, the no-connection panel and the consent form. The plan is a plain calculation
 * and needs just a component in a bare runtime. The others run on the services fixture, press
 * buttons by name, let game time pass and then read the outcome from snapshots, the store and the
 * service objects. Service settings, reachability and the current review service are shared beyond
 * a single test, so the tests put them back.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.hpp"
#include "engine/services/Reachability.hpp"
#include "engine/services/ReviewService.hpp"
#include "game/hud/MainUi.hpp"
#include "game/services/NoInters.hpp"
#include "game/services/NotificationController.hpp"
#include "game/services/ReviewClient.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UMPManager.hpp"
#include "game/startup/ConsentForm.hpp"
#include "game/ui/PanelNoInternet.hpp"
#include "game/ui/PanelRateUs.hpp"
#include "support/ServicesFixture.hpp"

namespace bk {
namespace {

using ServicePanelsTest = test::ServicesFixture;

// The plan made on one day is for the next. Its delay is the minutes left in today plus the minute
// of tomorrow at which the message is due.
TEST(NotificationPlanTest, EachWeekdaySchedulesTheNextDaysMessageAtItsTime) {
  Runtime rt;
  GameObject* g = rt.activeScene().createObject("Notifications");
  NotificationController& n = g->addComponent<NotificationController>();
  struct Case {
    // Only the hour of now counts. At 23:10 the expected delay is 1440 - 1380 + 1110 = 1170, with
    // 1380 for 23:00, so a message meant for 18:30 arrives at 18:40. At 0:30 it is 1440 + 660 =
    // 2100.
    DateTime now;
    // In these cases a roll below 50 takes the second message and 50 or more the first: 49 gives
    // index 1, 50 gives index 0. Tuesday has one message, so a roll of 10 still gives index 0.
    int roll;
    const char* channel;
    // Points into the component's own lists, so the test follows a change of wording. The lists
    // run from Day2 for Monday to Day8 for Sunday.
    const std::string* message;
    int delay;
  };
  // 2024-03-04 is a Monday.
  const Case cases[] = {
      {{2024, 3, 4, 23, 10, 0}, 10, "Tuesday", &n._notificationsDay3[0], 1440 - 1380 + 1110},
      {{2024, 3, 5, 9, 0, 0}, 10, "Wednesday", &n._notificationsDay4[1], 1440 - 540 + 480},
      {{2024, 3, 5, 9, 0, 0}, 50, "Wednesday", &n._notificationsDay4[0], 1440 - 540 + 480},
      {{2024, 3, 6, 0, 30, 0}, 70, "Thursday", &n._notificationsDay5[0], 1440 + 660},
      {{2024, 3, 7, 12, 0, 0}, 10, "Friday", &n._notificationsDay6[0], 1440 - 720 + 600},  // always the first
      {{2024, 3, 8, 12, 0, 0}, 49, "Saturday", &n._notificationsDay7[1], 1440 - 720 + 660},
      {{2024, 3, 9, 12, 0, 0}, 99, "Sunday", &n._notificationsDay8[0], 1440 - 720 + 600},
      {{2024, 3, 10, 12, 0, 0}, 0, "Monday", &n._notificationsDay2[1], 1440 - 720 + 600},
  };
  for (const Case& c : cases) {
    auto p = n.PlanFor(c.now, c.roll);
    EXPECT_EQ(p.channel, c.channel) << Clock::toText(c.now);
    EXPECT_EQ(p.message, *c.message) << Clock::toText(c.now);
    EXPECT_EQ(p.delayMinutes, c.delay) << Clock::toText(c.now);
  }
  // Monday 23:10 + 1170 minutes is Tuesday 18:40.
  EXPECT_EQ(Clock::addSeconds({2024, 3, 4, 23, 10, 0}, 1170 * 60), (DateTime{2024, 3, 5, 18, 40, 0}));
  const size_t sizes[] = {n._notificationsDay2.size(), n._notificationsDay3.size(), n._notificationsDay4.size(),
                          n._notificationsDay5.size(), n._notificationsDay6.size(), n._notificationsDay7.size(),
                          n._notificationsDay8.size()};
  // A list that lost or gained a message would shift what a roll picks, so the sizes are pinned,
  // Monday first.
  const size_t want[] = {2, 1, 2, 2, 2, 2, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(sizes[i], want[i]) << "day " << i + 2;
}

// A rating panel with just enough around it to see its effects: a review service of its own and
// two bare objects in place of the knock-out and gift box panels. A test calls build() first,
// since the pointers are null until then.
class RatePanelTest : public test::ServicesFixture {
 protected:
  void build() {
    start(0);
    review = std::make_unique<ReviewService>();
    // The current service is a shared pointer slot, so the old value is kept for TearDown.
    previousReview = ReviewService::current();
    ReviewService::current() = review.get();
    api->gameObject().addComponent<ReviewClient>();
    Canvas& canvas = Canvas::create(rt.activeScene(), "Canvas");
    ui = &canvas.gameObject().addComponent<MainUi>();
    ui->ObjKO = rt.activeScene().createObject("ObjKO");
    // Starts inactive, so a test can tell that leaving the rating panel switched it on.
    ui->ObjGitBox = rt.activeScene().createObject("ObjGitBox", nullptr, false);
    panel = &PanelRateUs::create(canvas.transform());
    ui->ObjRate = &panel->gameObject();
    panel->gameObject().setActive(true);
    run(0.1f);
  }
  void TearDown() override {
    // review is null when build() was not reached, and then there is nothing to restore. The slot
    // must be reset before the fixture frees the service, or it would point at a dead object.
    if (review) ReviewService::current() = previousReview;
    ServicesFixture::TearDown();
  }
  // Takes a fresh snapshot at each call, so a result kept from before a press does not show its
  // effect.
  nlohmann::json state() const {
    nlohmann::json j;
    panel->snapshot(j);
    return j;
  }
  std::unique_ptr<ReviewService> review;
  ReviewService* previousReview = nullptr;
  MainUi* ui = nullptr;
  PanelRateUs* panel = nullptr;
};

TEST_F(RatePanelTest, ThreeStarsThenSubmitThanksWithoutAReview) {
  build();
  EXPECT_FALSE(state()["submitShown"].get<bool>());
  ASSERT_TRUE(press("BtnStar3"));
  EXPECT_TRUE(state()["submitShown"].get<bool>());
  // The thanks come up with the star already; submitting takes just the submit button away.
  EXPECT_TRUE(state()["thankYouShown"].get<bool>());
  ASSERT_TRUE(press("BtnRateSubmit"));
  EXPECT_FALSE(state()["submitShown"].get<bool>());
  EXPECT_TRUE(state()["thankYouShown"].get<bool>());
  run(0.5f);
  // The half second before this gives a review time to start, so a zero here means that none was
  // asked for.
  EXPECT_EQ(review->requested(), 0);
  EXPECT_EQ(store.getInt("RateUs"), 0);
  EXPECT_TRUE(panel->gameObject().activeSelf());  // stays open until closed
  ASSERT_TRUE(press("BtnRateClose"));
  // Closing swaps the knock-out object for the gift box.
  EXPECT_FALSE(ui->ObjKO->activeSelf());
  EXPECT_TRUE(ui->ObjGitBox->activeSelf());
}

TEST_F(RatePanelTest, FiveStarsAskForTheReviewStoreRateUsAndSkipTheNextAppOpenAd) {
  build();
  ASSERT_TRUE(press("BtnStar5"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_TRUE(ui->ObjGitBox->activeSelf());
  EXPECT_FALSE(ui->ObjKO->activeSelf());
  EXPECT_EQ(store.getInt("RateUs"), 1);
  EXPECT_TRUE(max->notshowOpenAds);
  // The panel, the stored flag and the ad switch change within the press itself; the review needs
  // some frames to be requested and launched.
  run(0.2f);
  EXPECT_EQ(review->requested(), 1);
  EXPECT_EQ(review->launched(), 1);
  EXPECT_FALSE(ReviewClient::Instance->requesting());
}

TEST_F(ServicePanelsTest, OfflineThePanelIsReplayedEveryOnePointThreeSecondsUntilTheNetworkReturns) {
  start(0);
  Reachability::device().setSimulateOffline(true);
  Canvas& canvas = Canvas::create(rt.activeScene(), "Canvas");
  // Created inactive, so that the panel is assigned before the component starts its checks.
  GameObject* c = rt.activeScene().createObject("Controllers", nullptr, false);
  NoInters& check = c->addComponent<NoInters>();
  check.pannalNoInternet = &PanelNoInternet::create(canvas.transform()).gameObject();
  c->setActive(true);
  nlohmann::json j;
  // Checks fall due at 1.3, 2.6 and 3.9 s. The test looks at 1.2 s (nothing yet), 1.4 s (first
  // replay), 2.7 s (second) and, with the network back, 4.1 s.
  run(1.2f);
  check.snapshot(j);
  EXPECT_FALSE(j["panelShown"].get<bool>());
  run(0.2f);
  check.snapshot(j);
  EXPECT_TRUE(j["panelShown"].get<bool>());
  EXPECT_EQ(j["replays"], 1);
  run(1.3f);
  check.snapshot(j);
  EXPECT_EQ(j["replays"], 2);
  Reachability::device().setSimulateOffline(false);
  run(1.4f);
  check.snapshot(j);
  EXPECT_FALSE(j["panelShown"].get<bool>());
  // A check still running here would mean that the loop outlived the return of the network.
  EXPECT_EQ(j["checksRunning"], 0);
}

TEST_F(ServicePanelsTest, ConsentFormWaitsForTheAnswerAndDecliningKeepsAnalyticsOffButAdsOn) {
  ServiceSettings::current().consent = ServiceSettings::Consent::Ask;
  start(1, true, false);
  // The object stays inactive until the loading callback is set, so the manager cannot finish
  // before there is someone to tell.
  GameObject* g = rt.activeScene().createObject("UMPManager", nullptr, false);
  UMPManager& ump = g->addComponent<UMPManager>();
  int loading = 0;
  ump.LoadingScence.set([&] { ++loading; });
  g->setActive(true);
  ConsentForm& form = ConsentForm::create(rt);
  run(1);
  EXPECT_TRUE(form.shown());
  // The callback counts its calls: zero while the form waits, and exactly one after the answer, so
  // loading neither starts early nor twice.
  EXPECT_EQ(loading, 0);
  EXPECT_FALSE(max->InitAdsComplete);
  // The sink's running total is compared before and after an event, which shows that the event was
  // dropped.
  const uint64_t before = sink.written();
  api->LogOpen_App();
  EXPECT_EQ(sink.written(), before);  // nothing is collected before the answer
  ASSERT_TRUE(press("BtnConsentDecline"));
  run(0.5f);
  EXPECT_EQ(loading, 1);
  EXPECT_TRUE(max->InitAdsComplete);
  // Declining still starts the ads, but as non-personalized ones.
  EXPECT_TRUE(max->nonPersonalized);
  EXPECT_FALSE(sink.consent());
  EXPECT_EQ(store.getInt(UMPManager::kConsentKey), UMPManager::Declined);
  // The privacy options reopen the form; accepting turns analytics on.
  ump.ShowPrivacyOptionsForm();
  run(0.1f);
  ASSERT_TRUE(press("BtnConsentAccept"));
  EXPECT_TRUE(sink.consent());
  EXPECT_FALSE(max->nonPersonalized);
  // Back to the value other tests expect, since the settings are shared.
  ServiceSettings::current().consent = ServiceSettings::Consent::Accept;
}

}  // namespace
}  // namespace bk
