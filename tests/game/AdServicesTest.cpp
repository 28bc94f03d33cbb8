#include <gtest/gtest.h>

#include "game/services/API.hpp"
#include "game/services/MaxManager.hpp"
#include "game/ui/ads/HouseAdScreen.hpp"
#include "support/ServicesFixture.hpp"

namespace bk {
namespace {

using AdServicesTest = test::ServicesFixture;

TEST_F(AdServicesTest, WithNoFillNothingWaitsAndNoRewardIsPaid) {
  start(0);
  int closed = 0, paid = 0;
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 1);  // at once
  api->ShowVideo([&] { ++paid; });
  run(10);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(press("HouseAdClose"));
  EXPECT_FALSE(mediated->showingFullScreen());
  // The loading scene's opening step also completes at once.
  int opened = 0;
  admob->ShowOpenAppLoading([&] { ++opened; });
  EXPECT_EQ(opened, 1);
}

TEST_F(AdServicesTest, FailedInterstitialLoadsBackOffToSixtyFourSecondsAndResetOnSuccess) {
  HouseAdSettings::current().latency = 0;
  start(0);
  // Load failures at t~0.02, then retries after 2, 4, 8, 16, 32, 64 and 64 s.
  const struct {
    double at;
    int failures;
  } rows[] = {{1, 1}, {3, 2}, {7, 3}, {15, 4}, {31, 5}, {63, 6}, {127, 7}, {190, 7}, {192, 8}};
  double t = 0.5;
  for (const auto& r : rows) {
    run(static_cast<float>(r.at - t));
    t = r.at;
    EXPECT_EQ(max->retryAttempt, r.failures) << "at " << r.at << " s";
  }
  EXPECT_EQ(count("af_inters_load_fail"), 8);
  HouseAdSettings::current().fill = 1;
  run(65);
  EXPECT_EQ(max->retryAttempt, 0);
}

TEST_F(AdServicesTest, ARewardedVideoWatchedToTheEndPaysOnceAndAnAbandonedOnePaysNothing) {
  start(1);
  ASSERT_TRUE(mediated->isReady(AdFormat::Rewarded, max->ad_Video));
  int paid = 0;
  api->ShowVideo([&] { ++paid; });
  run(2);
  ASSERT_TRUE(press("HouseAdSkip"));
  run(1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(mediated->showingFullScreen());
  // Another video loads after the abandoned one; this time it runs to the end.
  ASSERT_TRUE(mediated->isReady(AdFormat::Rewarded, max->ad_Video));
  api->ShowVideo([&] { ++paid; });
  EXPECT_FALSE(press("HouseAdClose"));  // no way out but skipping until the reward is earned
  run(HouseAdSettings::current().rewardedSeconds + 0.2f);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(press("HouseAdSkip"));
  ASSERT_TRUE(press("HouseAdClose"));
  run(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(count("af_rewarded_completed"), 1);
  EXPECT_EQ(count("af_rewarded_displayed"), 2);
  EXPECT_GE(count("ad_impression"), 2);
}

TEST_F(AdServicesTest, CappingHoldsInterstitialsBackAfterAFullScreenAdAndTheCallbackWaitsForTheClose) {
  start(1);
  int closed = 0;
  // The first interstitial after launch is never capped.
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 0);
  run(1);
  EXPECT_FALSE(press("HouseAdClose"));  // not before the close delay
  run(HouseAdSettings::current().closeAfter);
  ASSERT_TRUE(press("HouseAdClose"));
  EXPECT_EQ(closed, 0);  // one frame after the close
  run(0.1f);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(max->notshowOpenAds);
  run(2);
  // 10 s later: capped, the callback runs at once and only the call is logged.
  run(8);
  const int passed = count("af_inters_passed_capping_time");
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(count("af_inters_passed_capping_time"), passed);
  EXPECT_FALSE(mediated->showingFullScreen());
  // A remote capping of 5 s lets the next one through.
  store.setInt("inter_ad_capping_time", 5);
  api->ShowFull([&] { ++closed; });
  EXPECT_TRUE(mediated->showingFullScreen());
  EXPECT_EQ(closed, 2);
}

TEST_F(AdServicesTest, ADisplayFailureStillRunsTheCallbackOnceForInterstitialAndAppOpen) {
  start(1);
  HouseAdSettings::current().displayFailRate = 1;
  int closed = 0, opened = 0;
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  ASSERT_TRUE(admob->AppOpenAvailable());
  admob->ShowOpenAppLoading([&] { ++opened; });
  EXPECT_EQ(opened, 1);
  run(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(static_cast<bool>(max->_onFullClosed));  // forgotten, so it never runs twice
}

TEST_F(AdServicesTest, RewardedVideoDelaysTheNextInterstitial) {
  start(1);
  api->ShowVideo([] {});
  run(HouseAdSettings::current().rewardedSeconds + 0.3f);
  ASSERT_TRUE(press("HouseAdClose"));
  run(10);
  int closed = 0;
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 1);  // within 15 s of the reward
  run(6);
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(mediated->showingFullScreen());
}

TEST_F(AdServicesTest, TheTestBuildGrantsAtOnceAndShowsNoBanner) {
  start(1, true, false);
  api->testGame = true;
  int closed = 0, paid = 0;
  api->ShowFull([&] { ++closed; });
  api->ShowVideo([&] { ++paid; });
  api->ShowBanner();
  api->ShowMRecAds();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(max->bannerShown());
  EXPECT_FALSE(max->mrecShown());
}

TEST_F(AdServicesTest, CollapsibleBannerFallsBackToThePlainOneWhenItCannotLoad) {
  start(0, true, false);
  admob->InitAdMob();
  run(0.5f);                             // the collapsible banner found no fill
  EXPECT_FALSE(admob->ShowCollapsible);  // the plain banner was asked for instead
  EXPECT_FALSE(press("HouseBannerCollapse"));
  HouseAdSettings::current().fill = 1;
  admob->InitAdMob();
  run(0.5f);
  EXPECT_TRUE(admob->ShowCollapsible);
  EXPECT_TRUE(press("HouseBannerCollapse"));
  EXPECT_FALSE(press("HouseBannerCollapse"));
}

TEST_F(AdServicesTest, AppOpenOnReturnFollowsTheSwitchTheCappingAndOneSkippedReturn) {
  start(1);
  // First return after start: skipped.
  rt.broadcastPause(true);
  run(31);
  rt.broadcastPause(false);
  EXPECT_FALSE(direct->showingFullScreen());
  // 20 s away: under the 30 s cap.
  rt.broadcastPause(true);
  run(20);
  rt.broadcastPause(false);
  EXPECT_FALSE(direct->showingFullScreen());
  // 31 s away: shown by the second network, never by the mediation one while the switch is 1.
  rt.broadcastPause(true);
  run(31);
  rt.broadcastPause(false);
  EXPECT_TRUE(direct->showingFullScreen());
  EXPECT_FALSE(mediated->showingFullScreen());
  ASSERT_TRUE(press("HouseAdClose"));
  run(1);
  // Switch 0: the mediation adapter serves them, and skips one after a full-screen ad.
  store.setInt("open_ad_on_off", 0);
  max->notshowOpenAds = false;
  rt.broadcastPause(true);
  run(31);
  rt.broadcastPause(false);
  EXPECT_TRUE(mediated->showingFullScreen());
  EXPECT_FALSE(direct->showingFullScreen());
}

TEST_F(AdServicesTest, PlayTimeMilestonesAreSentOnceEachInOrder) {
  store.setInt("D0_Time_Minutes", 1795);
  start(0);
  run(6);
  const std::vector<std::string> want = {"D0_5_Minutes", "D0_10_Minutes", "D0_15_Minutes", "D0_20_Minutes",
                                         "D0_30_Minutes"};
  std::vector<std::string> got;
  for (const auto& e : events_())
    if (e.rfind("D0_", 0) == 0) got.push_back(e);
  EXPECT_EQ(got, want);
  run(2);
  EXPECT_EQ(count("D0_30_Minutes"), 1);
  rt.broadcastPause(true);
  EXPECT_GE(store.getInt("D0_Time_Minutes"), 1801);
}

TEST_F(AdServicesTest, UnderFiveMinutesNoMilestoneAndTheSecondLaunchIsCounted) {
  store.setInt("D0_Time_Minutes", 290);
  store.setInt("Play_App_Times", 1);
  start(0);
  run(8);  // 298 s
  for (const auto& e : events_()) EXPECT_NE(e.rfind("D0_", 0), 0u) << e;
  EXPECT_EQ(count("Play_2_Times"), 1);
  EXPECT_EQ(count("open_app"), 1);
  EXPECT_EQ(store.getInt("Play_App_Times"), 2);
}

TEST_F(AdServicesTest, BeforeAnalyticsIsReadyCountersAreNotKeptButLevelsAndAttributionAre) {
  start(0, false);
  api->Log_ButtonKhac("ButtonDiemDanh", 3);
  api->LogShow_LevelStart(4, 120);
  EXPECT_EQ(api->GetButtonKhac("ButtonDiemDanh"), 0);
  EXPECT_EQ(api->GetLevelStart(), 4);
  api->OnDependencyStatus(API::DependencyStatus::Available);
  api->Log_ButtonChildWP("Pistol", 0, 12, 5);
  EXPECT_EQ(api->GetChildWp(0, 12), 5);
  EXPECT_EQ(store.getInt("ChildWPs012"), 5);
}

}  // namespace
}  // namespace bk
