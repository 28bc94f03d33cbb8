/*
 * Runs the analytics log, the reachability rules, the notification schedule and the document
 * fetcher against temporary files, fixed routing tables and this machine, so no test waits for an
 * answer from the internet. Tests that write files put them under a TempDir, which is declared
 * first and therefore outlives the objects using it. The notification tests pass poll() fixed
 * times, and the fetcher test keeps calling poll() until its callback has run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/platform/Clock.hpp"
#include "engine/services/AnalyticsSink.hpp"
#include "engine/services/Notifier.hpp"
#include "engine/services/Reachability.hpp"
#include "engine/services/RecordingDisplay.hpp"
#include "engine/services/RemoteDocumentFetcher.hpp"

namespace bk {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "bk-services-XXXXXX").string();
    // mkdtemp() writes the final name over the X's, so it needs a writable buffer. If it fails,
    // path stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    // With an error code remove_all() reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Reads one JSON value per line. parse() throws on a torn or empty line, so a half-written event
// fails the test that reads it.
std::vector<nlohmann::json> lines(const fs::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsSinkTest, WritesOneLinePerEventInOrderAndRotatesAtTheCap) {
  TempDir dir;
  const fs::path file = dir.path / "analytics.jsonl";
  // 600 is the size cap of one file in bytes and 3 the number of events kept in memory, as the
  // checks on file_size() and recent() show.
  AnalyticsSink sink({file.string(), 600, 3});
  ASSERT_TRUE(sink.available());
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(sink.log("analytics", "e" + std::to_string(i), {{"n", i}}));
  // Never more than the cap in one file; the older file holds the lines before.
  EXPECT_LE(fs::file_size(file), 600u);
  ASSERT_TRUE(fs::exists(file.string() + ".1"));
  auto older = lines(file.string() + ".1"), newer = lines(file);
  ASSERT_FALSE(newer.empty());
  EXPECT_EQ(newer.back()["event"], "e11");
  EXPECT_EQ(newer.back()["params"]["n"], 11);
  // The sequence number runs on across the rotation, so the last line of the older file and the
  // first of the newer one differ by exactly one.
  EXPECT_EQ(older.back()["seq"].get<int>() + 1, newer.front()["seq"].get<int>());  // nothing lost between
  EXPECT_EQ(sink.recent().size(), 3u);
  // The snapshot lists the kept events oldest first, which puts the newest of three at index 2.
  EXPECT_EQ(sink.snapshot()["last"][2]["event"], "e11");
}

TEST(AnalyticsSinkTest, WithoutConsentNothingIsWrittenOrKept) {
  TempDir dir;
  const fs::path file = dir.path / "analytics.jsonl";
  AnalyticsSink sink({file.string()});
  sink.setConsent(false);
  EXPECT_FALSE(sink.log("analytics", "open_app"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(sink.recent().empty());
  EXPECT_EQ(sink.dropped(), 1u);
  // Consent given later does not bring back the refused event: the file ends up with one line, the
  // new one.
  sink.setConsent(true);
  EXPECT_TRUE(sink.log("analytics", "open_app"));
  EXPECT_EQ(lines(file).size(), 1u);
}

TEST(AnalyticsSinkTest, AMissingFolderIsNotReady) {
  AnalyticsSink sink({"/nonexistent-bk-folder/analytics.jsonl"});
  EXPECT_FALSE(sink.available());
}

// /proc/net/route and /proc/net/ipv6_route as this kernel writes them.
constexpr const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and mask are both zero, which makes this the default route.
constexpr const char* kV4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
constexpr const char* kV6Lo =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000000 00000002 00000000 80200001       lo\n";
constexpr const char* kV6Reject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       eth1\n";
constexpr const char* kV6Eth =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
    "00000100 00000002 00000000 00000001     wlan0\n";

TEST(ReachabilityTest, AnInterfaceUpWithAUsableRouteIsReachable) {
  auto up = [](std::initializer_list<const char*> names) {
    std::set<std::string> s(names.begin(), names.end());
    // The set is captured by value because the returned predicate is kept in a Case and called
    // long after this function has ended.
    return [s](const std::string& i) { return s.count(i) > 0; };
  };
  // evaluate() gets the text of both tables and a predicate for interfaces that are up, so the
  // outcome does not depend on the network of the machine running the test.
  struct Case {
    const char* what;
    std::string v4, v6;
    std::function<bool(const std::string&)> isUp;
    bool reachable;
  };
  const Case cases[] = {
      {"default route on an interface that is up (a LAN without internet)", std::string(kV4Header) + kV4Default, "",
       up({"eth0"}), true},
      {"the route's interface is down", std::string(kV4Header) + kV4Default, "", up({}), false},
      {"only loopback", kV4Header, kV6Lo, up({"lo"}), false},
      {"an IPv6 reject route does not count", kV4Header, kV6Reject, up({"eth1"}), false},
      {"an IPv6 link route on wifi counts", kV4Header, kV6Eth, up({"wlan0"}), true},
      {"no tables at all", "", "", up({"eth0"}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Reachability::evaluate(c.v4, c.v6, c.isUp), c.reachable) << c.what;
}

TEST(ReachabilityTest, SimulatedOfflineWins) {
  Reachability r;
  // The real state of this machine is unknown here, so only the forced offline answer can be
  // checked.
  r.setSimulateOffline(true);
  EXPECT_FALSE(r.reachable());
}

TEST(NotifierTest, ScheduleSurvivesARestartAndDeliversWhenDueOncePerChannel) {
  TempDir dir;
  const std::string file = (dir.path / "notifications.json").string();
  const DateTime monday{2024, 3, 4, 23, 10, 0};
  // 1170 minutes are 19 hours 30 minutes, so a notification sent on Monday at 23:10 falls due on
  // Tuesday at 18:40.
  const DateTime due = Clock::addSeconds(monday, 1170 * 60);
  int id = 0;
  {
    // The inner scope destroys this notifier before the next one reads the same file, which plays
    // the part of a restart.
    Notifier n(std::make_unique<RecordingDisplay>(), file);
    n.registerChannel({"Tuesday", "Tuesday Channel", "Generic notifications", true});
    n.send({"Tuesday", "Bonkadoo", "first", due});
    id = n.send({"Tuesday", "Bonkadoo", "second", due});  // replaces the waiting one
    EXPECT_EQ(n.status(id), Notifier::Status::Scheduled);
    EXPECT_EQ(n.status(id + 100), Notifier::Status::Unknown);
  }
  Notifier again(std::make_unique<RecordingDisplay>(), file);
  // The cast holds because this notifier was built with a RecordingDisplay. The reference points
  // into that display and is valid only while the notifier lives.
  auto& shown = static_cast<RecordingDisplay&>(again.display()).shown();
  again.poll(monday);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(again.status(id), Notifier::Status::Scheduled);
  // The poll falls exactly on the due time, so that moment already counts as due. One entry
  // appears, since the second send took the place of the first on its channel.
  again.poll(due);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "second");
  EXPECT_EQ(again.status(id), Notifier::Status::Delivered);
  again.cancel(id);
  EXPECT_EQ(again.status(id), Notifier::Status::Unknown);
}

TEST(NotifierTest, OneThatFellDueWhileClosedIsDroppedAtStart) {
  TempDir dir;
  const std::string file = (dir.path / "notifications.json").string();
  // The temporary notifier below is gone at the end of its statement, leaving the schedule in the
  // file for the next one to load.
  const DateTime then{2024, 3, 4, 10, 0, 0};
  { Notifier(std::make_unique<RecordingDisplay>(), file).send({"Monday", "Bonkadoo", "late", then}); }
  Notifier n(std::make_unique<RecordingDisplay>(), file);
  n.poll(Clock::addSeconds(then, 3600));
  EXPECT_TRUE(static_cast<RecordingDisplay&>(n.display()).shown().empty());
  EXPECT_EQ(n.snapshot()["pending"].size(), 0u);
}

TEST(NotifierTest, ABrokenScheduleFileStartsEmpty) {
  TempDir dir;
  const std::string file = (dir.path / "notifications.json").string();
  // The text breaks off inside an entry, as an interrupted write would leave it. The temporary
  // stream closes the file at the semicolon, before the notifier opens it.
  std::ofstream(file) << "{\"pending\": [ {\"fire\": ";
  Notifier n(std::make_unique<RecordingDisplay>(), file);
  EXPECT_EQ(n.snapshot()["pending"].size(), 0u);
  EXPECT_GT(n.send({"Monday", "Bonkadoo", "x", {2030, 1, 1, 10, 0, 0}}), 0);
}

TEST(RemoteDocumentFetcherTest, ReadsAFileOffTheMainThreadAndAnswersOnPoll) {
  TempDir dir;
  const fs::path file = dir.path / "remote.json";
  std::ofstream(file) << "{\"inter_ad_capping_time\": 40}";
  RemoteDocumentFetcher f;
  RemoteDocumentFetcher::Result got;
  bool called = false;
  ASSERT_TRUE(f.fetch(file.string(), 1, [&](const RemoteDocumentFetcher::Result& r) {
    // Plain locals are set here without a lock, which relies on the callback running inside poll()
    // on this thread.
    called = true;
    got = r;
  }));
  // No poll() has run yet, so the first fetch still counts as under way even if its file has
  // already been read.
  EXPECT_FALSE(f.fetch(file.string(), 1, nullptr));  // one at a time
  // Gives up after 2000 rounds of about a millisecond, so a lost answer fails the test instead of
  // hanging it.
  for (int i = 0; i < 2000 && !called; ++i) {
    f.poll();
    if (!called) usleep(1000);
  }
  ASSERT_TRUE(called);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.body, "{\"inter_ad_capping_time\": 40}");
  EXPECT_FALSE(f.busy());
}

TEST(RemoteDocumentFetcherTest, RefusesOtherSchemesMissingFilesAndHugeFiles) {
  TempDir dir;
  // This file exists on a Linux system, so the refusal must come from the scheme and not from a
  // missing file.
  EXPECT_FALSE(RemoteDocumentFetcher::fetchUrl("file:///etc/passwd", 1).ok);
  EXPECT_FALSE(RemoteDocumentFetcher::fetchUrl("ftp://example.invalid/x", 1).ok);
  EXPECT_FALSE(RemoteDocumentFetcher::readFile((dir.path / "none.json").string()).ok);
  const fs::path big = dir.path / "big.json";
  // Ten bytes over the limit. The file is refused as a whole: the body comes back empty, not cut
  // to the limit.
  std::ofstream(big) << std::string(RemoteDocumentFetcher::kMaxBytes + 10, ' ');
  auto r = RemoteDocumentFetcher::readFile(big.string());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
}

TEST(RemoteDocumentFetcherTest, AnAddressThatDoesNotAnswerFailsWithinItsTimeout) {
  // A port on this machine with nobody listening: refused at once, well inside the timeout.
  auto start = std::chrono::steady_clock::now();
  auto r = RemoteDocumentFetcher::fetchUrl("http://127.0.0.1:9/remote.json", 2);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  // One second more than the timeout of 2 given above, as slack for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace bk
