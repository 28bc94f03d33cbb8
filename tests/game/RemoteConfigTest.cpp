#include <gtest/gtest.h>

#include "game/services/FireBaseRemoteConfig.hpp"
#include "game/services/ServiceConfig.hpp"
#include "support/ServicesFixture.hpp"

namespace bk {
namespace {

class RemoteConfigTest : public test::ServicesFixture {
 protected:
  FireBaseRemoteConfig& rc() { return *api->FireBaseRemoteConfig.get(); }
  void deliver(const std::string& body) { rc().FetchComplete({true, body, ""}); }
  nlohmann::json mirrored() const {
    nlohmann::json j;
    for (const char* k : {"inter_ad_capping_time", "open_ad_capping_time", "open_ad_on_off", "banner_ad_on_off",
                          "inter_ad_on_off", "mrec_ad_on_off", "native_ad_on_off", "show_rate_off_country"})
      j[k] = store.getInt(k, -1);
    j["open_ad_id"] = store.getString("open_ad_id");
    return j;
  }
};

TEST_F(RemoteConfigTest, DefaultsAreMirroredOnceAnalyticsIsReady) {
  start(0);
  rc().RefreshProperties();
  const nlohmann::json& d = ServiceConfig::get().remote.defaults;
  EXPECT_EQ(store.getInt("inter_ad_capping_time"), d["inter_ad_capping_time"].get<int>());
  EXPECT_EQ(store.getInt("open_ad_capping_time"), 30);
  EXPECT_EQ(store.getInt("open_ad_on_off"), 1);
  EXPECT_EQ(store.getInt("show_rate_off_country"), 1);  // remote false stores 1
  // The remote unit is the built-in one, which "contains" what the store reads by default.
  EXPECT_EQ(store.getString("open_ad_id", "unset"), "unset");
  EXPECT_EQ(admob->AdmobOpenAppId, d["open_ad_id"].get<std::string>());
}

TEST_F(RemoteConfigTest, ABadDocumentLeavesEveryMirroredValueAtItsLastGoodValue) {
  start(0);
  deliver(R"({"inter_ad_capping_time": 40, "banner_ad_on_off": false, "show_rate_off_country": true})");
  const nlohmann::json good = mirrored();
  ASSERT_EQ(good["inter_ad_capping_time"], 40);
  ASSERT_EQ(good["banner_ad_on_off"], 0);
  ASSERT_EQ(good["show_rate_off_country"], 0);
  const char* bad[] = {
      R"({"inter_ad_capping_time": 5, "banner_ad_on_off": tr)",      // truncated
      R"(inter_ad_capping_time = 5)",                                // not JSON
      R"([{"inter_ad_capping_time": 5}])",                           // not an object
      R"({"inter_ad_capping_time": "5", "mrec_ad_on_off": false})",  // a number as text
      R"({"inter_ad_capping_time": 5.5})",                           // not a whole number
      R"({"banner_ad_on_off": 1, "inter_ad_capping_time": 5})",      // a switch as a number
      R"({"open_ad_id": 7, "inter_ad_capping_time": 5})",            // an id as a number
      R"({"inter_ad_capping_time": 4294967301})",                    // beyond an int: would wrap to 5
      R"({"open_ad_capping_time": -9999999999})",                    // below an int
  };
  for (const char* body : bad) {
    deliver(body);
    EXPECT_EQ(mirrored(), good) << body;
    EXPECT_FALSE(rc().lastError().empty()) << body;
    rc().RefreshProperties();  // the loading scene's later refresh copies the same values
    EXPECT_EQ(mirrored(), good) << body;
  }
  // A failed fetch changes nothing either.
  rc().FetchComplete({false, "", "no file"});
  EXPECT_EQ(mirrored(), good);
}

TEST_F(RemoteConfigTest, AGoodDocumentChangesTheCappingTheNextInterstitialObeys) {
  start(1);
  int closed = 0;
  api->ShowFull([&] { ++closed; });
  run(HouseAdSettings::current().closeAfter + 0.2f);
  ASSERT_TRUE(press("HouseAdClose"));
  run(8);  // 8 s after the close
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 2);  // capped at 15 s
  deliver(R"({"inter_ad_capping_time": 6, "unknown_key": [1, 2]})");
  EXPECT_EQ(store.getInt("inter_ad_capping_time"), 6);
  api->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(mediated->showingFullScreen());
}

TEST_F(RemoteConfigTest, BannerSwitchedOffHidesItAndAnOpenIdContainingTheStoredOneIsKept) {
  start(1);
  api->ShowBanner();
  ASSERT_TRUE(max->bannerShown());
  const std::string stored = ServiceConfig::get().remote.defaults["open_ad_id"].get<std::string>();
  store.setString("open_ad_id", stored);
  deliver(R"({"banner_ad_on_off": false, "open_ad_id": ")" + stored + R"(-v2"})");
  EXPECT_FALSE(max->bannerShown());
  EXPECT_EQ(store.getString("open_ad_id"), stored);
  api->ShowBanner();
  EXPECT_FALSE(max->bannerShown());  // stays off until the remote value changes
  deliver(R"({"open_ad_id": "another-unit"})");
  EXPECT_EQ(store.getString("open_ad_id"), "another-unit");
}

TEST_F(RemoteConfigTest, BeforeAnalyticsIsReadyARefreshDoesNothing) {
  start(0, false);
  rc().RefreshProperties();
  EXPECT_EQ(store.getInt("inter_ad_capping_time", -1), -1);
}

}  // namespace
}  // namespace bk
