// Durability of commits: one transaction per commit, and nothing committed is lost to a kill.
#include "engine/store/KeyValueStore.hpp"

#include "StoreTestSupport.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>
#include <vector>

namespace bk::test {
namespace {

class KeyValueStoreCommitTest : public StoreTest {};

// Transactions in a write-ahead log: only the last frame of a transaction records the database
// size, so counting those frames (with the log's current salt) counts commits.
int walCommits(const std::string& walPath) {
  const std::string wal = readFile(walPath);
  // The log stores its numbers big-endian on every machine: bytes 00 00 10 00 read as 4096. The
  // cast to uint8_t comes first because a signed char of 0x80 or more would otherwise spread its
  // sign over the higher bytes.
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(wal[at])) << 24 | std::uint32_t(std::uint8_t(wal[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(wal[at + 2])) << 8 | std::uint32_t(std::uint8_t(wal[at + 3]));
  };
  // The log begins with a 32-byte header, so anything shorter holds no frames.
  if (wal.size() < 32) return 0;
  // A frame is a 24-byte header and one page, and the page size stands at offset 8 of the log
  // header. With pages of 4096 bytes a frame takes 4120, so the frames start at 32, 4152 and so
  // on.
  const std::size_t frame = 24 + be32(8);
  int commits = 0;
  for (std::size_t at = 32; at + frame <= wal.size(); at += frame) {
    if (be32(at + 8) != be32(16) || be32(at + 12) != be32(20)) break;  // left over from before the log was restarted
    if (be32(at + 4) != 0) ++commits;
  }
  return commits;
}

TEST_F(KeyValueStoreCommitTest, EachCommitIsOneTransaction) {
  constexpr int kKeys = 2000;
  KeyValueStore s;
  ASSERT_TRUE(s.open(file()));
  // Opening a new store may already commit something of its own, so the test compares against this
  // count and not against zero.
  const int before = walCommits(file() + "-wal");
  // If each setInt() were its own transaction, the count would rise by 2000 instead of 1.
  for (int n = 0; n < kKeys; ++n) s.setInt("Key" + std::to_string(n), n);
  ASSERT_TRUE(s.commitIfDirty());
  ASSERT_GT(readFile(file() + "-wal").size(), 0u) << "the store is expected to run in WAL mode";
  EXPECT_EQ(walCommits(file() + "-wal"), before + 1);

  // Updates, removals and new keys of one frame also land together.
  for (int n = 0; n < kKeys; n += 2) s.setFloat("Key" + std::to_string(n), 0.5f);
  // Even keys have just changed from int to float. This removes 1, 5, 9 and so on, while 3, 7, 11
  // keep their first value, which gives the three cases checked after reopening.
  for (int n = 1; n < kKeys; n += 4) s.remove("Key" + std::to_string(n));
  s.setString("Name", "Bonk");
  ASSERT_TRUE(s.commitIfDirty());
  EXPECT_EQ(walCommits(file() + "-wal"), before + 2);
  s.close();

  // Opening again makes the checks read what reached the disk and not what the object still had in
  // memory.
  ASSERT_TRUE(s.open(file()));
  for (int n = 0; n < kKeys; ++n) {
    const std::string key = "Key" + std::to_string(n);
    if (n % 2 == 0) ASSERT_EQ(s.getFloat(key), 0.5f) << key;
    else if (n % 4 == 1) ASSERT_FALSE(s.has(key)) << key;
    else ASSERT_EQ(s.getInt(key, -1), n) << key;
  }
  EXPECT_EQ(s.getString("Name"), "Bonk");
}

TEST_F(KeyValueStoreCommitTest, KilledProcessKeepsEverythingCommitted) {
  struct Way {
    const char* name;
    void (*commit)(KeyValueStore&);
  };
  const Way ways[] = {
      {"commitIfDirty", [](KeyValueStore& s) { s.commitIfDirty(); }},
      {"save", [](KeyValueStore& s) { s.save(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const std::string path = file(std::string(way.name) + ".db");
    // Neither process has a store open at this point: an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      KeyValueStore s;
      // The child leaves with _exit() so that it does not run the exit handlers and flush the
      // buffers it inherited from the test program.
      if (!s.open(path)) _exit(3);
      s.setInt("Coins", 1234);
      s.setFloat("Best", 12.75f);
      s.setString("Hat", "top hat");
      way.commit(s);
      s.setInt("Unsaved", 1);  // the frame the kill interrupts
      // SIGKILL cannot be caught, so no destructor and no close() gets a chance to write the
      // pending value.
      raise(SIGKILL);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited with " << status;

    testing::internal::CaptureStderr();
    KeyValueStore s;
    EXPECT_TRUE(s.open(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a killed store must not look broken";
    EXPECT_EQ(s.getInt("Coins"), 1234);
    EXPECT_EQ(s.getFloat("Best"), 12.75f);
    EXPECT_EQ(s.getString("Hat"), "top hat");
    EXPECT_FALSE(s.has("Unsaved")) << "the child was expected to die without closing the store";
  }
}

TEST_F(KeyValueStoreCommitTest, KillDuringCommitsLeavesTheLastWholeFrame) {
  // The child rewrites every key with the frame number and reports each commit that returned.
  // Whenever it is killed, all keys must hold the same frame: the reported one, or the next if
  // the kill fell between commit and report.
  constexpr int kKeys = 300;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // With the parent as the only reader, the child's endless loop ends at its next write if the
      // parent goes away.
      close(fds[0]);
      KeyValueStore s;
      if (!s.open(file())) _exit(3);
      std::vector<std::string> keys;
      for (int n = 0; n < kKeys; ++n) keys.push_back("K" + std::to_string(n));
      for (std::int32_t frame = 1;; ++frame) {
        for (const std::string& key : keys) s.setInt(key, frame);
        s.commitIfDirty();
        // A write this small goes into the pipe whole or not at all, so a kill cannot leave half a
        // frame number for the parent to read.
        if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(5);
      }
    }
    // The parent must drop its copy of the write end, or the draining loop below would never see
    // the end of the pipe once the child is dead.
    close(fds[1]);
    std::int32_t frame = 0;
    // Waits for the first commit of this round. The rounds share one file, so an earlier kill
    // would leave the previous round's frame in it.
    ASSERT_EQ(read(fds[0], &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
    // Waits 3, 10, 17 and 24 ms in the four rounds, so the kills fall at different points of the
    // child's work.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << status;
    // Reports written before the kill are still in the pipe. The last one is the newest commit
    // known to have returned: if the child died after committing 41 but before reporting it, this
    // ends at 40 and the store holds 41.
    for (std::int32_t next; read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next);) frame = next;
    close(fds[0]);

    KeyValueStore s;
    ASSERT_TRUE(s.open(file()));
    const int stored = s.getInt("K0", -1);
    EXPECT_TRUE(stored == frame || stored == frame + 1) << "stored " << stored << ", last reported " << frame;
    for (int n = 1; n < kKeys; ++n)
      ASSERT_EQ(s.getInt("K" + std::to_string(n), -1), stored) << "key " << n << " is from another frame";
  }
}

TEST_F(KeyValueStoreCommitTest, KillDuringACheckpointLosesAtMostTheLastFrame) {
  // As above, with the log copied back into the file every few pages by the store's thread; the
  // child is killed the moment it reports a checkpoint under way.
  constexpr int kKeys = 300;
  struct Report {
    std::int32_t frame, checkpointing, checkpoints;
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      KeyValueStore s;
      // A low threshold makes checkpoints frequent, so that the parent soon sees one under way.
      s.setCheckpointPages(8);
      if (!s.open(file())) _exit(3);
      std::vector<std::string> keys;
      for (int n = 0; n < kKeys; ++n) keys.push_back("K" + std::to_string(n));
      for (std::int32_t frame = 1;; ++frame) {
        for (const std::string& key : keys) s.setInt(key, frame);
        s.commitIfDirty();
        // The flag is read after the commit has returned, so a 1 means the store's thread was
        // copying pages at that moment.
        Report r{frame, s.checkpointRunning() ? 1 : 0, s.checkpointsDone()};
        if (write(fds[1], &r, sizeof r) != sizeof r) _exit(5);
      }
    }
    close(fds[1]);
    Report last{0, 0, 0};
    int reports = 0;
    // The cap on reports ends the loop if no checkpoint ever shows up; the check below then fails
    // instead of the test running forever.
    for (Report r; reports < 20000 && read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r); ++reports) {
      last = r;
      if (r.checkpointing) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << status;
    // Checked before the pipe is drained, because draining replaces `last` with later reports
    // whose flag may be 0.
    EXPECT_EQ(last.checkpointing, 1) << "no checkpoint seen under way in " << reports << " frames";
    for (Report next; read(fds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next);) last = next;
    close(fds[0]);

    KeyValueStore s;
    ASSERT_TRUE(s.open(file()));
    const int stored = s.getInt("K0", -1);
    EXPECT_TRUE(stored == last.frame || stored == last.frame + 1)
        << "stored " << stored << ", last reported " << last.frame;
    for (int n = 1; n < kKeys; ++n)
      ASSERT_EQ(s.getInt("K" + std::to_string(n), -1), stored) << "key " << n << " is from another frame";
  }
}

TEST_F(KeyValueStoreCommitTest, FailedWriteKeepsChangesAndRetriesQuietly) {
  // A file size limit stands in for a full disk: writes past it fail with EFBIG.
  const std::string problems = inChild([&]() -> std::string {
    // All of this happens in a child because the size limit and the signal setting apply to a
    // whole process. The text returned lists what went wrong and is empty when nothing did.
    Problems p;
    // By default this signal kills the process that exceeds the limit; ignored, it lets the write
    // return an error.
    std::signal(SIGXFSZ, SIG_IGN);
    KeyValueStore s;
    if (!s.open(file())) return "open failed";
    s.setInt("Coins", 1);
    s.commitIfDirty();

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tight = old;
    // Only the soft limit is lowered, so the old one can be put back later. The 1 MiB string below
    // cannot fit under 256 KiB, which makes the commit fail for certain.
    tight.rlim_cur = 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::string big(1 << 20, 'r');
    s.setString("Replay", big);
    s.setInt("Coins", 2);

    testing::internal::CaptureStderr();
    p.check(!s.commitIfDirty(), "commit past the limit reported success");
    // A hundred more failing frames and a save() must add nothing to the one line already printed.
    for (int n = 0; n < 100; ++n) s.commitIfDirty();
    s.save();
    auto said = lines(testing::internal::GetCapturedStderr());
    p.check(said.size() == 1 && said[0].find("cannot save") != std::string::npos &&
                said[0].find(file()) != std::string::npos,
            "expected one 'cannot save' line, got " + std::to_string(said.size()));
    p.check(s.getInt("Coins") == 2 && s.getString("Replay") == big, "failed write lost changes in memory");

    setrlimit(RLIMIT_FSIZE, &old);
    testing::internal::CaptureStderr();
    // Counts the calls that still fail after the limit is lifted. More than 10 shows that the
    // store waits between attempts, fewer than 1000 that it does try again.
    int frames = 0;
    while (!s.commitIfDirty() && frames < 1000) ++frames;
    said = lines(testing::internal::GetCapturedStderr());
    p.check(frames < 1000, "never retried");
    p.check(frames > 10, "retried every frame instead of backing off");
    p.check(said.size() == 1 && said[0].find("works again") != std::string::npos, "no recovery line");
    s.close();

    p.check(s.open(file()) && s.getInt("Coins") == 2 && s.getString("Replay") == big, "retried write was lost");
    return p.text;
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace bk::test
