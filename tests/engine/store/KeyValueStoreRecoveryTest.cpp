// What open() does with files it cannot use, and how the store carries on.
#include "engine/store/KeyValueStore.hpp"

#include "StoreTestSupport.hpp"

#include <sqlite3.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>

namespace bk::test {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreRecoveryTest : public StoreTest {};

// Runs SQL on a connection of its own, to make files the store itself would not write. A failed
// ASSERT here leaves only this helper, not the test that called it.
void sql(const std::string& path, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // Freeing a null pointer does nothing, so this is right after success as well.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The 400 values of 100 bytes come to 40,000 bytes and spread over many pages, so that cutting or
// overwriting the file hits stored rows. No commit is called: the store has to write when it is
// destroyed at the end of the function.
void writeGoodStore(const std::string& path) {
  KeyValueStore s;
  ASSERT_TRUE(s.open(path));
  for (int n = 0; n < 400; ++n) s.setString("Key" + std::to_string(n), std::string(100, 'a' + n % 26));
}

// A fresh store at `path` works and persists, and opening it again is silent.
void expectFreshStoreWorks(KeyValueStore& s, const std::string& path) {
  // A path equal to the one asked for means the new store took the place of the bad file and is
  // not running from memory.
  EXPECT_EQ(s.path(), path);
  EXPECT_FALSE(s.has("Key1"));
  s.setInt("AfterRecovery", 5);
  s.close();
  // The problem was reported when the bad file was found; a second opening must have nothing left
  // to say.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(s.open(path));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s.getInt("AfterRecovery"), 5);
}

TEST_F(KeyValueStoreRecoveryTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    const char* reason;  // part of the message that tells the player what was wrong
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"garbage bytes", "not a database",
       [](const std::string& p) {
         std::string junk;
         // A fixed formula gives the same junk on every run: n = 0 gives 13, and n = 1 gives 7932,
         // whose low byte is 252.
         for (int n = 0; n < 10000; ++n) junk.push_back(static_cast<char>((n * 7919 + 13) & 0xff));
         writeFile(p, junk);
       }},
      {"garbage with a stale log beside it", "not a database",
       [](const std::string& p) {
         writeFile(p, std::string(5000, '\x5a'));
         // The fill byte differs from the main file's, so the check after open() can tell whether
         // this log is still lying beside the new store.
         writeFile(p + "-wal", std::string(5000, '\x17'));
       }},
      {"truncated store", "malformed",
       [](const std::string& p) {
         writeGoodStore(p);
         const std::string bytes = readFile(p);
         // The first half keeps the SQLite header, so the file still passes for a database but
         // lacks pages it refers to.
         writeFile(p, bytes.substr(0, bytes.size() / 2));
       }},
      {"page overwritten inside", "damaged",
       [](const std::string& p) {
         writeGoodStore(p);
         std::string bytes = readFile(p);
         // With pages of 4096 bytes this spoils 584 bytes of the second page and leaves the first,
         // with the header and the table definitions, intact. The damage therefore shows only when
         // the rest of the file is looked at.
         for (std::size_t n = 4096 + 16; n < 4096 + 600 && n < bytes.size(); ++n) bytes[n] = '\xee';
         writeFile(p, bytes);
       }},
      {"another program's database", "no kv table",
       [](const std::string& p) { sql(p, "CREATE TABLE scores(name, points);"); }},
      {"kv table with other columns", "wrong columns",
       [](const std::string& p) {
         // The version is set to 1 so that the columns are the reason for refusal.
         sql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, data BLOB); PRAGMA user_version = 1;");
       }},
      {"unknown version", "unknown store version 7",
       [](const std::string& p) {
         // Here the columns are as they should be, so that only the version can be refused.
         sql(p,
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
             "PRAGMA user_version = 7;");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".db");
    c.damage(path);
    // Taken before open() so that the file moved aside can be compared with it byte for byte.
    const std::string damaged = readFile(path);

    testing::internal::CaptureStderr();
    KeyValueStore s;
    // The result is false although the store is usable afterwards: it says that the existing file
    // could not be used.
    EXPECT_FALSE(s.open(path));
    const auto said = lines(testing::internal::GetCapturedStderr());

    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(c.reason), std::string::npos) << said[0];
    const auto moved = filesStartingWith(dir, fs::path(path).filename().string() + ".broken-");
    ASSERT_FALSE(moved.empty());
    // A log moved along with the file has the same name with -wal added. A shorter name sorts
    // before a longer one that starts with it, so the minimum is the database itself.
    const std::string aside = *std::min_element(moved.begin(), moved.end());  // without -wal
    EXPECT_NE(said[0].find(aside), std::string::npos) << said[0];
    // Compared inside EXPECT_TRUE, which keeps thousands of raw bytes out of the output when the
    // check fails.
    EXPECT_TRUE(readFile(aside) == damaged) << "the damaged file must be kept as it was";
    EXPECT_TRUE(readFile(path + "-wal") != std::string(5000, '\x17')) << "a stale log met the fresh file";
    expectFreshStoreWorks(s, path);
  }
}

// Every row of an SQLite file, as "key|type|value" with the value's storage class, in key order.
std::vector<std::string> rawRows(const std::string& path) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  // Opened read-only, so that looking at the rows cannot alter the file under test.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), value FROM kv ORDER BY key", -1, &st, nullptr);
    // If the statement could not be prepared, st is still null and the result is empty, which the
    // caller's comparison then reports.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < 4; ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        // A NULL column has no text and becomes an empty field.
        row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(row);
    }
    // The statement has to go before the connection, because sqlite3_close() refuses to close
    // while one is open.
    sqlite3_finalize(st);
  }
  // Runs after a failed open too, since SQLite usually hands back a handle even then and it must
  // be released.
  sqlite3_close(db);
  return out;
}

TEST_F(KeyValueStoreRecoveryTest, UsableFilesAreNotMovedAside) {
  {
    SCOPED_TRACE("empty file");
    writeFile(file("empty.db"), "");
    testing::internal::CaptureStderr();
    KeyValueStore s;
    EXPECT_TRUE(s.open(file("empty.db")));
    const auto said = lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(said.size(), 1u) << "a save emptied to nothing must not start over without a word";
    EXPECT_NE(said[0].find(file("empty.db")), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("0 bytes"), std::string::npos) << said[0];
    EXPECT_TRUE(filesStartingWith(dir, "empty.db.broken-").empty());
    expectFreshStoreWorks(s, file("empty.db"));
  }
  {
    SCOPED_TRACE("rows we could not have written");
    {
      // The inner scope closes the store before sql() touches the file, because a store that is
      // open keeps others out.
      KeyValueStore s;
      ASSERT_TRUE(s.open(file()));
      s.setInt("Good", 1);
      s.setString("AlsoGood", "yes");
    }
    // Tag 9 is unknown, and tag 0 marks an int, so text does not fit it and neither does
    // 5000000000, which is above the 32-bit limit of 2147483647. Tag 1 marks a float, whose
    // largest value is about 3.4e38, so 1e300 is refused while the whole number 3 is accepted.
    sql(file(),
        "INSERT INTO kv VALUES('BadTag', 9, 1);"
        "INSERT INTO kv VALUES('CoinGold', 0, 'twelve');"
        "INSERT INTO kv VALUES('TooBig', 0, 5000000000);"
        "INSERT INTO kv VALUES('FloatTooBig', 1, 1e300);"
        "INSERT INTO kv VALUES('FloatFromInt', 1, 3);");
    testing::internal::CaptureStderr();
    KeyValueStore s;
    EXPECT_TRUE(s.open(file()));
    const auto said = lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(said.size(), 1u);
    for (const char* named : {"BadTag", "CoinGold (an int holding text)", "TooBig", "FloatTooBig", "defaults"})
      EXPECT_NE(said[0].find(named), std::string::npos) << named << " not in: " << said[0];
    EXPECT_EQ(s.getInt("Good"), 1);
    EXPECT_EQ(s.getString("AlsoGood"), "yes");
    EXPECT_EQ(s.getFloat("FloatFromInt"), 3.0f) << "a hand-edited whole number is still a float";
    // A refused row counts as absent, so the caller's default comes back.
    EXPECT_EQ(s.getInt("CoinGold", 100), 100);
    EXPECT_FALSE(s.has("BadTag"));
    EXPECT_FALSE(s.has("TooBig"));
    EXPECT_TRUE(filesStartingWith(dir, "progress.db.broken-").empty());

    // The rows are kept aside as they were on disk, in a file the line names.
    const auto aside = filesStartingWith(dir, "progress.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(said[0].find(aside[0]), std::string::npos) << said[0];
    // In key order and with their storage classes: the text stays text and the large integer stays
    // an integer, so nothing is converted on the way out.
    const std::vector<std::string> kept = {"BadTag|9|integer|1", "CoinGold|0|text|twelve",
                                           "FloatTooBig|1|real|1.0e+300", "TooBig|0|integer|5000000000"};
    EXPECT_EQ(rawRows(aside[0]), kept);
    s.close();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(s.open(file()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << "rows kept aside leave the store and are not reported again";
    // The three left are Good, AlsoGood and FloatFromInt.
    EXPECT_EQ(s.entries().size(), 3u);
    EXPECT_EQ(filesStartingWith(dir, "progress.db.unreadable-").size(), 1u);
  }
}

// Two stores in one process stand in for two running copies of the program.
TEST_F(KeyValueStoreRecoveryTest, StoreInUseByAnotherCopyIsLeftAlone) {
  KeyValueStore first;
  ASSERT_TRUE(first.open(file()));
  first.setInt("Coins", 10);
  first.commitIfDirty();

  testing::internal::CaptureStderr();
  KeyValueStore second;
  EXPECT_FALSE(second.open(file()));
  const auto said = lines(testing::internal::GetCapturedStderr());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(file()), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("in use"), std::string::npos) << said[0];
  EXPECT_TRUE(filesStartingWith(dir, "progress.db.broken-").empty()) << "a live save must not be renamed";
  // An empty path is how a store shows that it has no file behind it.
  EXPECT_TRUE(second.path().empty());
  second.setInt("Coins", 99);
  EXPECT_EQ(second.getInt("Coins"), 99) << "works from memory";
  EXPECT_FALSE(second.commitIfDirty());
  // Closing the second store must neither write its 99 nor disturb the first one, which goes on to
  // commit 11.
  second.close();

  first.setInt("Coins", 11);
  EXPECT_TRUE(first.commitIfDirty());
  first.close();
  KeyValueStore again;
  ASSERT_TRUE(again.open(file()));
  EXPECT_EQ(again.getInt("Coins"), 11);
}

TEST_F(KeyValueStoreRecoveryTest, WithNoUsableFileTheStoreRunsFromMemory) {
  // Two obstacles: a plain file where the parent folder should be, and a folder standing at the
  // path of the store itself. The folder has something in it, so that the end of the test can tell
  // whether it was left in place.
  writeFile(file("plainfile"), "not a folder");
  fs::create_directory(file("folder.db"));
  fs::create_directory(file("folder.db/keep"));
  const std::string paths[] = {file("plainfile/progress.db"), file("folder.db")};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    KeyValueStore s;
    EXPECT_FALSE(s.open(path));
    const auto said = lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("memory"), std::string::npos) << said[0];
    EXPECT_TRUE(s.path().empty());
    s.setString("Hat", "cap");
    EXPECT_EQ(s.getString("Hat"), "cap");
    // With no file to write to, a commit must not claim success.
    EXPECT_FALSE(s.commitIfDirty());
  }
  EXPECT_TRUE(fs::is_directory(file("folder.db/keep"))) << "a folder in the way is never moved";
  EXPECT_EQ(readFile(file("plainfile")), "not a folder");
}

// Runs `body` as an ordinary user: root ignores file permissions, which these cases rely on.
std::string asOrdinaryUser(const fs::path& dir, const std::function<std::string()>& body) {
  // An ordinary user can run the body right here. For root it runs in a child, because giving up
  // root cannot be undone and the rest of the test program would lose its rights too.
  if (geteuid() != 0) return body();
  return inChild([&]() -> std::string {
    constexpr uid_t kNobody = 65534;
    // Root created these files, and only their owner may change their mode, so they are handed
    // over before the switch. The iterator does not yield the top folder, which is why that one
    // follows separately.
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (chown(e.path().c_str(), kNobody, kNobody) != 0) return "chown failed";
    // The group has to change first: once the user is no longer root, setgid() would be refused.
    if (chown(dir.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
      return "cannot drop root";
    return body();
  });
}

TEST_F(KeyValueStoreRecoveryTest, FileWeMayNotUseIsMovedAside) {
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(file("locked.db")));
    s.setInt("Coins", 10);
    ASSERT_TRUE(s.open(file("readonly.db")));
    s.setInt("Coins", 20);
  }
  const std::string problem = asOrdinaryUser(dir, [&]() -> std::string {
    Problems p;
    auto check = [&](bool ok, const std::string& what) { p.check(ok, what); };
    // With mode 0 the file cannot be read, but it can still be renamed, since that takes rights on
    // the folder and not on the file.
    chmod(file("locked.db").c_str(), 0);
    writeFile(file("locked.db-wal"), "stale log");
    // This file can be read but not written, so its entries can be rescued.
    chmod(file("readonly.db").c_str(), 0444);

    testing::internal::CaptureStderr();
    KeyValueStore s;
    check(!s.open(file("locked.db")), "open of an unreadable file reported success");
    auto said = lines(testing::internal::GetCapturedStderr());
    check(said.size() == 1 && said[0].find("locked.db.broken-") != std::string::npos, "no move-aside line");
    const auto moved = filesStartingWith(dir, "locked.db.broken-");
    // Two names are expected, the database and its log. The log's name is the longer one and sorts
    // last, so the maximum picks it.
    check(moved.size() == 2 && readFile(*std::max_element(moved.begin(), moved.end())) == "stale log",
          "the log beside the file was not moved with it");
    // The store is back at the original path but empty, as nothing could be read from the locked
    // file.
    check(s.path() == file("locked.db") && !s.has("Coins"), "no fresh store after an unreadable file");

    testing::internal::CaptureStderr();
    // False again, although the entries are there: it reports that the file could not be used as
    // it was.
    check(!s.open(file("readonly.db")), "open of a read-only file reported success");
    said = lines(testing::internal::GetCapturedStderr());
    check(said.size() == 1 && said[0].find("read-only") != std::string::npos, "no read-only line");
    check(s.getInt("Coins") == 20, "entries of a readable file were not carried over");
    s.close();
    // Opening again succeeds and finds the 20, so the carried entries are now in a file that can
    // be written.
    check(s.open(file("readonly.db")) && s.getInt("Coins") == 20, "carried entries were not written");
    return p.text;
  });
  EXPECT_EQ(problem, "");
}

TEST_F(KeyValueStoreRecoveryTest, StoreInAFolderWeMayNotWriteIsReadAndKeptInMemory) {
  // A cleanly closed store in a folder that cannot be written to, and one whose last frames are
  // still in its log (the run was killed) on what looks like a read-only mount.
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(file("closed/progress.db")));
    s.setInt("CoinGold", 777);
    s.setString("Hat", "cap");
  }
  const std::string killed = file("killed/progress.db");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    KeyValueStore s;
    if (!s.open(killed)) _exit(3);
    s.setInt("CoinGold", 555);
    s.commitIfDirty();
    // Killed before it can close the store, the child leaves its commit in the log instead of
    // folded into the database file.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(fs::exists(killed + "-wal")) << "the killed run was expected to leave its log";

  const std::string problem = asOrdinaryUser(dir, [&]() -> std::string {
    Problems p;
    struct Case {
      const char* folder;
      int coins;
    };
    // The values differ, so reading the wrong folder would show. The 555 was committed just before
    // the kill, so finding it means that the log was read as well.
    for (const Case& c : {Case{"closed", 777}, Case{"killed", 555}}) {
      const std::string path = file(std::string(c.folder) + "/progress.db");
      // Read before any mode is changed, to prove at the end that the file kept its contents.
      const std::string before = readFile(path);
      // The killed run's folder is as a read-only mount shows it: nothing in it may be written.
      if (std::string(c.folder) == "killed")
        for (const auto& e : fs::directory_iterator(file(c.folder))) chmod(e.path().c_str(), 0444);
      // The folder can still be listed and its files opened, but nothing can be created or renamed
      // in it. That matters to SQLite, which normally puts helper files beside a database in WAL
      // mode.
      chmod(file(c.folder).c_str(), 0555);
      testing::internal::CaptureStderr();
      KeyValueStore s;
      p.check(!s.open(path), std::string(c.folder) + ": open reported a writable store");
      const auto said = lines(testing::internal::GetCapturedStderr());
      p.check(said.size() == 1 && said[0].find(path) != std::string::npos &&
                  said[0].find("nothing will be saved") != std::string::npos,
              std::string(c.folder) + ": not one line saying nothing will be saved");
      p.check(s.getInt("CoinGold", 100) == c.coins, std::string(c.folder) + ": the stored coins were not read");
      // Changes are accepted and read back in memory, while the commit after them has to admit
      // that nothing was written.
      s.setInt("CoinGold", c.coins + 1);
      p.check(s.getInt("CoinGold") == c.coins + 1, std::string(c.folder) + ": play does not go on in memory");
      p.check(!s.commitIfDirty(), std::string(c.folder) + ": a commit claims to have written");
      s.close();
      p.check(readFile(path) == before, std::string(c.folder) + ": the file was changed");
      // A save that can be read must stay under its own name, even though open() returned false.
      p.check(filesStartingWith(file(c.folder), "progress.db.broken-").empty(),
              std::string(c.folder) + ": moved aside");
    }
    return p.text;
  });
  EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace bk::test
