/*
 * Plays the loading sequence on simulated time and checks what it shows, stores and asks of the ad
 * and config services, up to the switch to MainGame. A test calls launch(), moves the clock with
 * until(), which steps frame() at 1/60 s, and reads results from the snapshots of loadBG and
 * ChooseYear, the store and the services' call counters. Timings are often checked in pairs, just
 * before and just after the expected moment, so a change of a few tenths of a second in the
 * sequence fails here. Values pass from one launch() to the next through the progress file alone.
 */
#include "game/scene/LoadingScene.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/FireBaseRemoteConfig.hpp"
#include "game/services/MaxManager.hpp"
#include "game/services/UMPManager.hpp"
#include "game/startup/ChooseYear.hpp"
#include "game/startup/loadBG.hpp"
#include "game/ui/ads/HouseAdSettings.hpp"

namespace bk {
namespace {

using nlohmann::json;

// Launches of the game against one progress file: each launch is a fresh runtime (with the event
// system the app adds) on a store reopened from disk, started in the loading scene, with a bare
// "MainGame" standing in for the game scene.
class LoadingSceneTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so it needs the writable buffer of a std::string. The store
  // that was current before the test is remembered here, because quit() puts it back.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bk-loading-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    previous = KeyValueStore::current();
    Screen::setSize(1280, 720);
    Input::reset();
  }
  // quit() comes first so that the database is closed before its directory is deleted. The house
  // ad settings are global and one test changes them, so they go back to their defaults for the
  // tests that follow.
  void TearDown() override {
    quit();
    HouseAdSettings::current() = HouseAdSettings{};
    KeyValueStore::current() = previous;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Calling this again within a test acts as a restart: quit() closes the old run and the same
  // progress.db is opened again. The store is made current before the runtime exists, and both
  // scenes are registered before the loading scene is entered, since the sequence later switches
  // to MainGame.
  void launch() {
    quit();
    store = std::make_unique<KeyValueStore>();
    store->open((dir / "progress.db").string());
    KeyValueStore::current() = store.get();
    rt = std::make_unique<Runtime>();
    rt->addSystem(&events);
    registerLoadingScene(*rt);
    rt->scenes().registerScene("MainGame", [](Scene& s) { s.createObject("GameRoot"); });
    ASSERT_TRUE(rt->scenes().loadSceneNow(kLoadingScene));
  }
  // The runtime goes first, while the store is still open and current, so anything its objects
  // save while being destroyed has somewhere to go. It does nothing harmful before the first
  // launch(), when both pointers are null.
  void quit() {
    rt.reset();
    if (store) store->close();
    store.reset();
    KeyValueStore::current() = previous;
  }

  // Advances until the game clock reaches t seconds since launch.
  void until(double t) {
    while (Time::time() < t - 1e-6) frame();
  }
  // Commits after the frame, so what the scripts wrote during it is on disk before the next one.
  void frame() {
    rt->frame(1 / 60.f);
    store->commitIfDirty();
  }

  std::string scene() const { return rt->activeScene().name(); }
  loadBG* loading() const {
    GameObject* g = rt->activeScene().find("loadBG");
    return g ? g->getComponent<loadBG>() : nullptr;
  }
  // Null once the loading scene has been left, or when the panel is not set; an inactive panel is
  // still returned, so callers that need it visible must check that themselves.
  ChooseYear* gate() const {
    loadBG* l = loading();
    GameObject* p = l ? l->PanelChooseYear.get() : nullptr;
    return p ? p->getComponent<ChooseYear>() : nullptr;
  }
  // Without a loadBG, as in MainGame, this is a null json; reading a flag from it with get<bool>()
  // would throw, so flags are read only while the loading scene is active.
  json state() const {
    json j;
    loadBG* l = loading();
    if (l) l->snapshot(j);
    return j;
  }
  // Also a null json while the gate is inactive, so an is_null() check on a field cannot by itself
  // tell a gate without a countdown from a closed gate.
  json gateState() const {
    json j;
    if (ChooseYear* g = gate(); g && g->isActiveAndEnabled()) g->snapshot(j);
    return j;
  }
  // A tap as a script's `press NAME` makes: only a visible, usable button clicks.
  bool press(const std::string& name) {
    // The services live in the persistent scene, so both scenes are searched. A hidden or refusing
    // object does not end the search, and the loop is left right after a click that worked, before
    // a list the click may have changed is read again.
    for (Scene* s : {&rt->activeScene(), &rt->persistentScene()})
      for (auto& o : s->objects())
        if (o->name() == name && o->activeInHierarchy() && EventSystem::click(*o)) return true;
    return false;
  }
  std::string text(const std::string& name) const {
    GameObject* g = rt->activeScene().find(name);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // The unlikely default makes a key that was never written differ from a stored 0.
  int storedInt(const char* key, int def = -99) const { return store->getInt(key, def); }

  // The gate of a first run comes up after four status lines.
  double reachGate() {
    // The four status lines take a second each, so the gate is up shortly after 4 s. The time
    // returned is therefore about 0.1 s later than its opening, which the margins in the callers
    // allow for.
    until(4.1);
    EXPECT_TRUE(state()["gate"].get<bool>());
    return Time::time();
  }

  std::filesystem::path dir;
  KeyValueStore* previous = nullptr;
  std::unique_ptr<KeyValueStore> store;
  EventSystem events;  // outlives the runtime that calls it
  std::unique_ptr<Runtime> rt;
};

// One sampled moment and the snapshot values expected there. The pointers are not owned, so
// strings behind them must outlive the table; a null status means the text is not checked.
struct StatusAt {
  double t;
  const char* status;
  const char* loading;
};

TEST_F(LoadingSceneTest, FirstRunShowsFourStatusLinesThenTheGateAndConfirmLoadsTheGame) {
  launch();
  // Copied from the scene so the test follows its wording, and kept as named strings because the
  // table below stores only their c_str().
  const std::string line2 = loading()->StringInitData[1], line3 = loading()->StringInitData[2];
  const StatusAt rows[] = {{0.5, "Checking ATT", "TxtLoading1"},
                           {1.5, line2.c_str(), "TxtLoading1"},
                           {2.5, line3.c_str(), "TxtLoading1"},
                           {3.5, "Checking ... Resource data ...", "TxtLoading1"}};
  for (const StatusAt& r : rows) {
    until(r.t);
    json s = state();
    EXPECT_EQ(s["status"], r.status) << "at " << r.t;
    EXPECT_EQ(s["loading"], r.loading) << "at " << r.t;
    EXPECT_FALSE(s["gate"].get<bool>()) << "at " << r.t;
  }
  EXPECT_EQ(storedInt("CountOpen"), 1);
  EXPECT_FALSE(API::Instance->Max->bannerShown());  // hidden while loading

  double shown = reachGate();
  EXPECT_TRUE(API::Instance->Max->mrecShown());
  EXPECT_EQ(scene(), kLoadingScene);  // loaded behind the gate, but held back

  // Without a medium rectangle the buttons wait out the ten checks.
  until(shown + 9.8);
  EXPECT_FALSE(press("BtnConfirm"));
  until(shown + 10.2);
  ASSERT_TRUE(press("BtnConfirm"));
  EXPECT_EQ(storedInt("ConfirmYear"), 1);
  json s = state();
  EXPECT_FALSE(s["gate"].get<bool>());
  EXPECT_EQ(s["status"], "Thanks for watching video ...!");
  EXPECT_EQ(s["loading"], "TxtLoading2");
  EXPECT_FALSE(s["progressShown"].get<bool>());
  EXPECT_FALSE(API::Instance->Max->mrecShown());

  // The resume takes about 1.5 s: at 1.4 s the loading scene is still active and the config not
  // refreshed, at 1.6 s both have happened.
  const double confirmed = Time::time();
  until(confirmed + 1.4);
  EXPECT_EQ(scene(), kLoadingScene);
  EXPECT_EQ(API::Instance->FireBaseRemoteConfig->refreshCount(), 0);
  until(confirmed + 1.6);
  EXPECT_EQ(scene(), "MainGame");
  EXPECT_NE(rt->activeScene().find("GameRoot"), nullptr);
  // The services and the consent step came along; the banner is up.
  ASSERT_NE(API::Instance, nullptr);
  EXPECT_EQ(&API::Instance->gameObject().scene(), &rt->persistentScene());
  ASSERT_NE(UMPManager::Instance, nullptr);
  EXPECT_TRUE(UMPManager::Instance->finished());
  EXPECT_TRUE(API::Instance->Max->bannerShown());
  EXPECT_EQ(API::Instance->FireBaseRemoteConfig->refreshCount(), 1);
  EXPECT_EQ(API::Instance->AdmobManager->calls().ShowOpenAppLoading, 1);
  EXPECT_EQ(API::Instance->AdmobManager->calls().ShowFull, 0);  // no interstitial was ready
  EXPECT_EQ(API::Instance->Max->calls().InitMax, 1);
  EXPECT_EQ(API::Instance->AdmobManager->calls().InitAdMob, 1);
}

TEST_F(LoadingSceneTest, ReturningRunSkipsTheGateAndEntersTheGameAfterFourSeconds) {
  launch();
  // No frame runs between this write and the relaunch, so frame() never commits it; it has to be
  // in the file once quit() has closed the store.
  store->setInt("ConfirmYear", 1);
  launch();
  const StatusAt rows[] = {{0.5, "Checking ATT", "TxtLoading1"},
                           {1.5, nullptr, "TxtLoading2"},
                           {2.5, nullptr, "TxtLoading3"},
                           {3.5, "Checking ... Resource data ...", "TxtLoading3"}};
  for (const StatusAt& r : rows) {
    until(r.t);
    json s = state();
    if (r.status) {
      EXPECT_EQ(s["status"], r.status) << "at " << r.t;
    }
    EXPECT_EQ(s["loading"], r.loading) << "at " << r.t;
    EXPECT_FALSE(s["gate"].get<bool>());
  }
  until(3.9);
  EXPECT_EQ(scene(), kLoadingScene);
  until(4.2);
  EXPECT_EQ(scene(), "MainGame");
  EXPECT_TRUE(API::Instance->Max->bannerShown());
  EXPECT_EQ(API::Instance->FireBaseRemoteConfig->refreshCount(), 0);  // only the resume refreshes
}

TEST_F(LoadingSceneTest, CountOpenCountsEveryLaunchThatReachesTheSequence) {
  for (int n = 1; n <= 3; ++n) {
    launch();
    // The explicit default of 0 matters on the first pass, when the key does not exist yet and n -
    // 1 is 0.
    EXPECT_EQ(storedInt("CountOpen", 0), n - 1);  // the consent step comes first
    until(0.2);
    EXPECT_EQ(storedInt("CountOpen"), n) << "launch " << n;
  }
}

TEST_F(LoadingSceneTest, SecondResumeStopsTheFirstAndStartsOver) {
  launch();
  until(0.1);
  API::Instance->Max->MRecIsLoaded = true;
  double shown = reachGate();
  // With the ad loaded the buttons come up at the first check after the headlines.
  until(shown + 4.9);
  EXPECT_FALSE(press("BtnConfirm"));
  until(shown + 5.2);
  ASSERT_TRUE(press("BtnConfirm"));
  EXPECT_FALSE(press("BtnConfirm"));  // the gate is gone
  const double first = Time::time();
  until(first + 1.0);
  // Restarts the 1.5 s wait at first + 1.0, so the switch is due at first + 2.5. Had the first
  // resume kept running, it would have entered the game at about first + 1.5 and failed the check
  // at 2.4.
  loading()->ContinueLoadGame();  // a second confirmation on its way
  until(first + 2.4);
  EXPECT_EQ(scene(), kLoadingScene);
  EXPECT_EQ(API::Instance->FireBaseRemoteConfig->refreshCount(), 0);
  until(first + 2.6);
  EXPECT_EQ(scene(), "MainGame");
  // Waits well past the switch so that a leftover resume would show up as a second refresh or a
  // second opening ad.
  until(first + 5);
  EXPECT_EQ(API::Instance->FireBaseRemoteConfig->refreshCount(), 1);
  EXPECT_EQ(API::Instance->AdmobManager->calls().ShowOpenAppLoading, 1);
}

TEST_F(LoadingSceneTest, ResumeShowsAReadyInterstitialBeforeTheOpeningAdStep) {
  // Every house ad fills; app-open ads belong to the other network, so only the interstitial shows.
  HouseAdSettings::current().fill = 1;
  launch();
  store->setInt("open_ad_on_off", 0);
  until(1.5);
  ASSERT_TRUE(API::Instance->AdmobManager->CanShowInterstitial());
  reachGate();
  loading()->ContinueLoadGame();
  // With an interstitial the resume has two waits of about 1.5 s: the interstitial comes by 1.6 s
  // with the opening ad step still to come, and the game starts at about 3 s instead of 1.5 s.
  const double t0 = Time::time();
  until(t0 + 1.6);
  EXPECT_EQ(API::Instance->AdmobManager->calls().ShowFull, 1);
  EXPECT_EQ(API::Instance->AdmobManager->calls().ShowOpenAppLoading, 0);
  until(t0 + 2.9);
  EXPECT_EQ(scene(), kLoadingScene);
  EXPECT_EQ(state()["loading"], "TxtLoading2");
  until(t0 + 3.1);
  EXPECT_EQ(scene(), "MainGame");
  EXPECT_EQ(API::Instance->AdmobManager->calls().ShowOpenAppLoading, 1);
}

TEST_F(LoadingSceneTest, EnteringTheLoadingSceneAgainKeepsOneServicesControllerAndLoadsAgain) {
  launch();
  // Written before the first frame, so this very run already finds the year confirmed and skips
  // the gate, reaching the game at about 4 s.
  store->setInt("ConfirmYear", 1);
  until(4.5);
  ASSERT_EQ(scene(), "MainGame");
  API* api = API::Instance;
  UMPManager* consent = UMPManager::Instance;
  ASSERT_TRUE(rt->scenes().loadSceneNow(kLoadingScene));
  frame();
  EXPECT_EQ(API::Instance, api);
  EXPECT_EQ(UMPManager::Instance, consent);
  int apis = 0;
  // An unchanged Instance would not reveal a duplicate object left beside it, so the objects named
  // API are counted in both scenes.
  for (Scene* s : {&rt->activeScene(), &rt->persistentScene()})
    for (auto& o : s->objects()) apis += o->name() == "API" ? 1 : 0;
  EXPECT_EQ(apis, 1);
  until(Time::time() + 4.2);
  EXPECT_EQ(scene(), "MainGame");
  // The counter follows entries into the loading sequence, not starts of the runtime: one launch()
  // gives 2 here.
  EXPECT_EQ(storedInt("CountOpen"), 2);
  EXPECT_EQ(api->Max->calls().InitMax, 1);  // consent and ad start-up ran once
}

// The gate on its own timeline: intro 13 s, then the countdown.
TEST_F(LoadingSceneTest, GateCountsDownClosesWithoutConfirmingAndReturnsNextLaunch) {
  launch();
  double shown = reachGate();
  until(shown + 0.5);
  EXPECT_EQ(gateState()["TxtHead"], "Thanks for choosing our game!");
  until(shown + 1.5);
  EXPECT_EQ(gateState()["TxtHead"], "Choosing your birth year!");
  until(shown + 15.5);
  EXPECT_TRUE(gateState()["countdown"].is_null());
  // Samples the middle of each second: n = 5 is read at shown + 16.5 and n = 0 at shown + 21.5,
  // about half a second before the gate would close.
  for (int n = 5; n >= 0; --n) {
    until(shown + 16.5 + (5 - n));
    json g = gateState();
    EXPECT_EQ(g["countdown"], n);
    EXPECT_EQ(g["TxtHead"], "Auto close and show later in " + std::to_string(n));
  }
  // A year change sends the countdown back to its start.
  ASSERT_TRUE(press("BtnYearDown"));
  EXPECT_EQ(gateState()["yearDefault"], 2004);
  EXPECT_EQ(text("TxtYearChoose"), "2004");
  EXPECT_EQ(text("TxtYearLeft"), "2003");
  EXPECT_EQ(text("TxtYearRight"), "2005");
  // From the change it takes 3 s until the 5 appears, then six numbers of one second each, so the
  // gate closes at 9 s. The resume adds 1.5 s, which puts the game at about 10.5 s, checked at
  // 10.7.
  const double changed = Time::time();
  until(changed + 2.9);
  EXPECT_TRUE(gateState()["countdown"].is_null());
  EXPECT_EQ(gateState()["TxtHead"], "Choosing your birth year!");
  until(changed + 3.1);
  EXPECT_EQ(gateState()["countdown"], 5);
  until(changed + 8.9);
  EXPECT_TRUE(state()["gate"].get<bool>());
  until(changed + 9.1);
  EXPECT_FALSE(state()["gate"].get<bool>());
  EXPECT_TRUE(state()["resuming"].get<bool>());
  EXPECT_EQ(storedInt("ConfirmYear", 0), 0);
  until(changed + 10.7);
  EXPECT_EQ(scene(), "MainGame");

  // Closing by countdown left ConfirmYear unset, so the gate comes back, now with the year chosen
  // in the previous run.
  launch();
  reachGate();
  until(Time::time() + 0.1);
  EXPECT_EQ(gateState()["yearDefault"], 2004);
  EXPECT_EQ(text("TxtYearChoose"), "2004");
}

TEST_F(LoadingSceneTest, YearArrowsStopAtTheLatestYearButNotBelowAndShowTheButtons) {
  launch();
  double shown = reachGate();
  until(shown + 0.2);
  EXPECT_FALSE(gateState()["buttonsShown"].get<bool>());
  ChooseYear* g = gate();
  ASSERT_NE(g, nullptr);
  struct Step {
    const char* button;
    int times;
    int year;
  };
  // The start is 2005, so eight steps up give 2013 and the ninth 2014, the top. Three more presses
  // still click but leave 2014; then one down gives 2013 and twenty more 1993. No frame runs
  // between presses, so each must update the field, the store and the label at once.
  const Step steps[] = {{"BtnYearUp", 8, 2013},
                        {"BtnYearUp", 1, 2014},
                        {"BtnYearUp", 3, 2014},
                        {"BtnYearDown", 1, 2013},
                        {"BtnYearDown", 20, 1993}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.times; ++i) ASSERT_TRUE(press(s.button));
    EXPECT_EQ(g->yearDefault, s.year) << s.button;
    EXPECT_EQ(storedInt("yearDefault"), s.year);
    EXPECT_EQ(text("TxtYearChoose"), std::to_string(s.year));
  }
  // A year change brings the buttons up early.
  EXPECT_TRUE(gateState()["buttonsShown"].get<bool>());
  EXPECT_TRUE(press("BtnNoShare"));
  EXPECT_FALSE(state()["gate"].get<bool>());
  EXPECT_EQ(storedInt("ConfirmYear", 0), 0);  // not sharing is not confirming
  EXPECT_TRUE(state()["resuming"].get<bool>());
}

}  // namespace
}  // namespace bk
