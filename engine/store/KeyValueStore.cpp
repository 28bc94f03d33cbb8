#include "engine/store/KeyValueStore.hpp"

#include "engine/store/DataDirectory.hpp"
#include "engine/store/WalCheckpointer.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace bk {
namespace fs = std::filesystem;

namespace {

// Type tags on disk are fixed numbers so that reordering the enum never reinterprets old saves.
constexpr int kTagInt = 0;
constexpr int kTagFloat = 1;
constexpr int kTagString = 2;
constexpr int kSchemaVersion = 1;
// After a failed write, wait about a second of frames before trying again instead of hammering a
// full or vanished disk every frame.
constexpr int kRetryFrames = 60;
// Another copy of the game may be just closing the file; do not wait longer than a hitch.
constexpr int kBusyTimeoutMs = 200;

// `value` has no declared type on purpose: a column without affinity keeps exactly what was bound,
// so a REAL stays a REAL (floats round-trip bit for bit) and nothing gets coerced.
constexpr const char* kCreateSchema =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Every problem is reported as exactly one line, whatever SQLite put in its message.
void say(std::string line) {
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::fprintf(stderr, "store: %s\n", line.c_str());
}

// quick_check lists every fault, one per line, after a "*** in database main ***" heading.
std::string firstFault(const std::string& verdict) {
  std::vector<std::string> faults;
  std::size_t start = 0;
  while (start < verdict.size()) {
    std::size_t end = verdict.find('\n', start);
    if (end == std::string::npos) end = verdict.size();
    if (end > start && verdict.compare(start, 3, "***") != 0) faults.push_back(verdict.substr(start, end - start));
    start = end + 1;
  }
  if (faults.empty()) return verdict;
  return faults.size() == 1 ? faults[0] : faults[0] + " and " + std::to_string(faults.size() - 1) + " more faults";
}

// Steps a statement that yields nothing we need and makes it reusable.
int run(sqlite3_stmt* st) {
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool corrupt(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// A statement used only while opening; finalized on every way out.
class Query {
 public:
  Query(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Query() { sqlite3_finalize(st); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  // True while rows come; afterwards `rc` holds SQLITE_DONE or the error.
  bool next() {
    if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
    rc = sqlite3_step(st);
    return rc == SQLITE_ROW;
  }
  bool failed() const { return rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE; }
  sqlite3_stmt* st = nullptr;
  int rc = SQLITE_OK;
};

std::string bytes(sqlite3_stmt* st, int col) {
  const void* p = sqlite3_column_type(st, col) == SQLITE_BLOB ? sqlite3_column_blob(st, col)
                                                              : static_cast<const void*>(sqlite3_column_text(st, col));
  const int n = sqlite3_column_bytes(st, col);
  return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// Decodes one row; false when the row does not hold a value we could have written, with what it
// holds instead in `why` (for the line that names the entries kept aside).
bool decode(sqlite3_stmt* st, KeyValueStore::Entry& e, std::string& why) {
  static const char* const kinds[] = {"nothing", "a whole number", "a fraction", "text", "bytes", "nothing"};
  const int vt = sqlite3_column_type(st, 2);
  const char* holds = kinds[vt >= 1 && vt <= 5 ? vt : 0];
  if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
    why = "no type";
    return false;
  }
  switch (sqlite3_column_int64(st, 1)) {
    case kTagInt: {
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (vt != SQLITE_INTEGER) {
        why = std::string("an int holding ") + holds;
        return false;
      }
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        why = "an int out of range: " + std::to_string(v);
        return false;
      }
      e.type = KeyValueStore::Type::Int;
      e.i = static_cast<int>(v);
      return true;
    }
    case kTagFloat: {
      // SQLite turns a bound NaN into NULL, so NULL reads back as NaN.
      const double d = vt == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(st, 2);
      if (vt != SQLITE_FLOAT && vt != SQLITE_INTEGER && vt != SQLITE_NULL) {
        why = std::string("a float holding ") + holds;
        return false;
      }
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
        why = "a float out of range";
        return false;
      }
      e.type = KeyValueStore::Type::Float;
      e.f = static_cast<float>(d);
      return true;
    }
    case kTagString:
      if (vt != SQLITE_TEXT && vt != SQLITE_BLOB) {
        why = std::string("a string holding ") + holds;
        return false;
      }
      e.type = KeyValueStore::Type::String;
      e.s = bytes(st, 2);
      return true;
    default: why = "unknown type " + std::to_string(sqlite3_column_int64(st, 1)); return false;
  }
}

// A row we cannot read, kept exactly as it is on disk so that it can be copied aside.
struct RawRow {
  struct FreeValue {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
  };
  using Value = std::unique_ptr<sqlite3_value, FreeValue>;
  std::string key;
  std::string why;
  Value keyValue, type, value;
};

// Result of reading a store file.
struct Contents {
  bool ok = false;
  bool empty = false;  // no tables yet: a new file
  int rc = SQLITE_OK;
  std::string why;
  std::vector<KeyValueStore::Entry> rows;
  std::vector<RawRow> unreadable;  // rows that hold no value we understand
};

Contents readStore(sqlite3* db) {
  Contents c;
  auto failed = [&](const Query& q, const char* what) {
    c.rc = q.rc;
    c.why = std::string(what) + ": " + sqlite3_errmsg(db);
    return std::move(c);
  };
  {
    // Reading all rows would find most damage too, but not a broken key index, which would
    // only show up at the first save.
    Query q(db, "PRAGMA quick_check");
    if (q.next()) {
      const std::string verdict = bytes(q.st, 0);
      if (verdict != "ok") {
        c.rc = SQLITE_CORRUPT;
        c.why = "damaged: " + firstFault(verdict);
        return c;
      }
    }
    if (q.failed()) return failed(q, "cannot read it");
  }
  {
    Query q(db, "SELECT count(*) FROM sqlite_master");
    if (!q.next()) return failed(q, "cannot read its tables");
    if (sqlite3_column_int64(q.st, 0) == 0) {
      c.ok = c.empty = true;
      return c;
    }
  }
  {
    // Columns must be key (the primary key), type, value, in that order.
    Query q(db, "PRAGMA table_info(kv)");
    const char* expected[] = {"key", "type", "value"};
    int n = 0;
    bool match = true;
    while (q.next()) {
      const std::string name = bytes(q.st, 1);
      const bool pk = sqlite3_column_int(q.st, 5) == (n == 0 ? 1 : 0);
      match = match && n < 3 && name == expected[n] && pk;
      ++n;
    }
    if (q.failed()) return failed(q, "cannot read its columns");
    if (!match || n != 3) {
      c.rc = SQLITE_NOTADB;
      c.why = n == 0 ? "not a store file: no kv table" : "not a store file: wrong columns in table kv";
      return c;
    }
  }
  {
    Query q(db, "PRAGMA user_version");
    if (!q.next()) return failed(q, "cannot read its version");
    const auto version = sqlite3_column_int64(q.st, 0);
    if (version != kSchemaVersion) {
      c.rc = SQLITE_NOTADB;
      c.why = "unknown store version " + std::to_string(version);
      return c;
    }
  }
  Query q(db, "SELECT key, type, value FROM kv");
  while (q.next()) {
    KeyValueStore::Entry e;
    e.key = bytes(q.st, 0);
    std::string why;
    if (decode(q.st, e, why)) {
      c.rows.push_back(std::move(e));
    } else {
      auto raw = [&](int col) { return RawRow::Value(sqlite3_value_dup(sqlite3_column_value(q.st, col))); };
      c.unreadable.push_back({std::move(e.key), std::move(why), raw(0), raw(1), raw(2)});
    }
  }
  if (q.failed()) return failed(q, "cannot read its entries");
  c.ok = true;
  return c;
}

// `base`, or `base`-1, -2, ... when a file of that name is already there.
std::string unusedName(const std::string& base) {
  std::error_code ec;
  std::string name = base;
  for (int n = 1; fs::exists(fs::symlink_status(name, ec)) && n < 1000; ++n) name = base + "-" + std::to_string(n);
  return name;
}

std::string stamped(const std::string& path, const char* what) {
  return unusedName(path + what + std::to_string(static_cast<long long>(std::time(nullptr))));
}

// Renames a broken file (and the journal files SQLite keeps beside it) out of the way. The journals
// must move with it: a leftover write-ahead log would be replayed into the fresh file.
bool moveAside(const std::string& path, std::string& moved, std::string& error) {
  std::error_code ec;
  moved = stamped(path, ".broken-");
  fs::rename(path, moved, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path + journal, ignored))) fs::rename(path + journal, moved + journal, ignored);
  }
  return true;
}

// Copies rows we cannot read into a store file of their own beside the save, exactly as they are
// on disk (the columns have no declared type, so nothing is converted), so that what they held can
// still be looked at or put back by hand.
bool keepAside(const std::string& path, const std::vector<RawRow>& rows, std::string& aside, std::string& error) {
  aside = stamped(path, ".unreadable-");
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_stmt* insert = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(db,
                      "BEGIN; CREATE TABLE kv(key PRIMARY KEY NOT NULL, type, value) WITHOUT ROWID;"
                      "PRAGMA user_version = 1;",
                      nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  for (std::size_t n = 0; rc == SQLITE_OK && n < rows.size(); ++n) {
    sqlite3_bind_value(insert, 1, rows[n].keyValue.get());
    sqlite3_bind_value(insert, 2, rows[n].type.get());
    sqlite3_bind_value(insert, 3, rows[n].value.get());
    rc = run(insert);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_finalize(insert);
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK) {
    std::error_code ignored;
    fs::remove(aside, ignored);
    fs::remove(aside + "-journal", ignored);
  }
  return rc == SQLITE_OK;
}

bool writableFolder(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// The path as an SQLite URI, for the options only a URI can carry.
std::string fileUri(const std::string& path, const char* options) {
  std::string uri = path.empty() || path[0] != '/' ? "file:" : "file://";
  for (char ch : path) {
    if (ch == '%') uri += "%25";
    else if (ch == '?') uri += "%3f";
    else if (ch == '#') uri += "%23";
    else uri += ch;
  }
  return uri + "?" + options;
}

// Reads a store beside which SQLite can create nothing: through its log when the log and its index
// are there (a killed run leaves them), else as a file that does not change while we read it.
Contents readReadOnly(const std::string& path) {
  Contents c;
  for (const char* options : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileUri(path, options).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) c = readStore(db);
    sqlite3_close_v2(db);
    if (c.ok) break;
  }
  return c;
}

// "CoinGold (an int holding text), Hat (unknown type 9)", the first few of them.
std::string describe(const std::vector<RawRow>& rows) {
  constexpr std::size_t kNamed = 8;
  std::string out;
  constexpr std::size_t kLongestKey = 64;
  for (std::size_t n = 0; n < rows.size() && n < kNamed; ++n) {
    const std::string& key = rows[n].key;
    out += (n ? ", " : "") + (key.size() > kLongestKey ? key.substr(0, kLongestKey) + "..." : key);
    out += " (" + rows[n].why + ")";
  }
  if (rows.size() > kNamed) out += " and " + std::to_string(rows.size() - kNamed) + " more";
  return out;
}

}  // namespace

struct KeyValueStore::Attempt {
  Attach result = Attach::Ok;
  std::string reason;
  std::vector<Entry> rows;
  std::string note;       // what the player should know about a file that opened (empty: nothing)
  bool keepRows = false;  // readable but not writable: carry its rows into the fresh file
};

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
  close();
  if (current() == this) current() = nullptr;
}

KeyValueStore*& KeyValueStore::current() {
  static KeyValueStore* store = nullptr;
  return store;
}

bool KeyValueStore::open(const std::string& path) {
  if (db_) close();
  retryIn_ = 0;
  writeErrorShown_ = false;
  if (path.empty()) {
    say("no file given; progress is kept in memory only");
    return false;
  }
  const fs::path parent = fs::path(path).parent_path();
  std::string error;
  if (!parent.empty() && !ensureDirectory(parent.string(), &error)) {
    say(path + ": cannot create its folder (" + error + "); progress is kept in memory only");
    return false;
  }
  bool ok = attachOrRecover(path);
  if (!db_ && lockFd_ >= 0) {  // running from memory: leave the file to whoever can use it
    ::close(lockFd_);
    lockFd_ = -1;
  }
  return ok;
}

void KeyValueStore::close() {
  if (db_) {
    const std::string path = path_;
    if (!write() && (pendingClear_ || !dirty_.empty()))
      say(path + ": closed with " + std::to_string(dirty_.size()) + " unsaved changes");
    detach();
  }
  map_.clear();
  dirty_.clear();
  pendingClear_ = false;
  path_.clear();
  retryIn_ = 0;
  writeErrorShown_ = false;
  retypedShown_.clear();
}

KeyValueStore::Attempt KeyValueStore::attach(const std::string& path) {
  Attempt a;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // Never rename a folder or device out from under the player; it may be their data folder.
    a.result = Attach::Unusable;
    a.reason = "it is not a regular file";
    return a;
  }
  const bool existed = fs::exists(status);
  const bool zeroBytes = existed && fs::file_size(path, ec) == 0 && !ec;

  // One running copy of the game owns its save. A second one finds the lock taken and runs from
  // memory instead of interleaving writes. (Where no lock file can be made, SQLite's own locks
  // still keep two writers apart.)
  if (lockFd_ < 0) {
    int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      a.result = Attach::InUse;
      a.reason = "its lock file is held";
      return a;
    }
    lockFd_ = fd;
  }

  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](int code, std::string why) {
    a.result = busy(code) ? Attach::InUse : existed ? Attach::Broken : Attach::Unusable;
    a.reason = std::move(why);
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    db = nullptr;
    // In a folder we may not write to, nothing can be moved aside or saved, but what the file
    // holds is still the player's progress: read it and play on from memory.
    if (a.result == Attach::Broken && !writableFolder(path)) {
      Contents c = readReadOnly(path);
      if (c.ok) {
        a.result = Attach::ReadOnly;
        a.rows = std::move(c.rows);
        if (!c.unreadable.empty())
          a.note = std::to_string(c.unreadable.size()) +
                   " unreadable entries read as their defaults: " + describe(c.unreadable);
      }
    }
    return std::move(a);
  };
  if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  if (sqlite3_db_readonly(db, "main") == 1) {
    Contents c = readStore(db);
    a.keepRows = c.ok;
    a.rows = std::move(c.rows);
    return fail(SQLITE_READONLY, c.ok || c.why.empty() ? "it is read-only" : "it is read-only and " + c.why);
  }

  // Check the file before changing anything in it: a file that is not ours must be moved aside
  // exactly as it was, not converted to WAL first. The write transaction takes the lock now
  // rather than at the first save.
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  Contents c = readStore(db);
  if (!c.ok) return fail(c.rc, c.why);
  if (c.empty && (rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, std::string("cannot create the table: ") + sqlite3_errmsg(db));
  if (c.empty && zeroBytes) a.note = "the file was empty (0 bytes); starting fresh";
  if (!c.unreadable.empty()) {
    // Rows we cannot read are copied aside before they leave the store, so nothing the file held
    // is lost; should the copy fail they stay where they are and are reported again next time.
    const std::string what = std::to_string(c.unreadable.size()) + " unreadable entries (" + describe(c.unreadable) +
                             ") read as their defaults";
    std::string aside, error;
    if (keepAside(path, c.unreadable, aside, error)) {
      Query erase(db, "DELETE FROM kv WHERE key = ?1");
      for (std::size_t n = 0; erase.rc == SQLITE_OK && n < c.unreadable.size(); ++n) {
        sqlite3_bind_value(erase.st, 1, c.unreadable[n].keyValue.get());
        erase.rc = run(erase.st);
      }
      if (erase.rc != SQLITE_OK) return fail(erase.rc, sqlite3_errmsg(db));
      a.note = what + "; they are kept in " + aside;
    } else {
      a.note = what + "; they stay in the file, as they cannot be copied aside (" + error + ")";
    }
  }
  if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

  // WAL: a commit is one append to the log instead of writing a rollback journal plus the pages,
  // which keeps the per-frame commit cheap. With WAL, synchronous = NORMAL syncs only at
  // checkpoints; a commit is already in the OS once COMMIT returns, so a killed process loses
  // nothing (a power cut may lose the last few commits, never the file). Without WAL (e.g. a file
  // system lacking the locks it needs) fall back to FULL, where NORMAL could corrupt.
  bool wal = false;
  {
    Query q(db, "PRAGMA journal_mode = WAL");
    if (q.next()) wal = bytes(q.st, 0) == "wal";
    if (q.failed()) return fail(q.rc, sqlite3_errmsg(db));
  }
  rc = sqlite3_exec(db, wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

  // Kept for the life of the connection: a commit never prepares anything.
  std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
      {&erase_, "DELETE FROM kv WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM kv"},
  };
  for (auto& [slot, sql] : statements) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (rc != SQLITE_OK) {
      std::string why = sqlite3_errmsg(db);
      for (auto& [other, unused] : statements) {
        sqlite3_finalize(*other);
        *other = nullptr;
      }
      return fail(rc, why);
    }
  }
  db_ = db;
  // The log is copied back into the file by a thread of our own, never by a commit.
  if (wal && backgroundCheckpoints_) {
    checkpointer_ = std::make_unique<WalCheckpointer>(path);
    if (checkpointer_->running()) sqlite3_wal_hook(db, &KeyValueStore::walCommitted, this);
    else checkpointer_.reset();  // SQLite's own checkpoints stay on
  } else if (wal) {
    sqlite3_wal_autocheckpoint(db, checkpointPages_);
  }
  a.rows = std::move(c.rows);
  return a;
}

int KeyValueStore::walCommitted(void* store, sqlite3*, const char*, int pages) {
  auto* s = static_cast<KeyValueStore*>(store);
  if (!s->checkpointer_) return SQLITE_OK;
  if (pages < s->requestedAt_) s->requestedAt_ = 0;  // the log started over
  // Ask again only once the log grew by an eighth more: a checkpoint is probably under way.
  if (pages >= s->checkpointPages_ && pages >= s->requestedAt_ + s->checkpointPages_ / 8) {
    s->requestedAt_ = pages;
    s->checkpointer_->request(pages >= 4 * s->checkpointPages_);
  }
  return SQLITE_OK;
}

int KeyValueStore::checkpointsDone() const { return checkpointer_ ? checkpointer_->completed() : 0; }

bool KeyValueStore::checkpointRunning() const { return checkpointer_ && checkpointer_->busy(); }

bool KeyValueStore::attachOrRecover(const std::string& path) {
  Attempt a = attach(path);
  switch (a.result) {
    case Attach::Ok:
      path_ = path;
      adopt(a.rows, false);
      if (!a.note.empty()) say(path + ": " + a.note);
      return true;
    case Attach::ReadOnly:
      adopt(a.rows, false);
      say(path + ": its folder cannot be written to; the progress in it is read, but nothing will be saved this run" +
          (a.note.empty() ? "" : " (" + a.note + ")"));
      return false;
    case Attach::InUse:
      say(path + " is in use by another running copy of the game (" + a.reason + "); progress is kept in memory only");
      return false;
    case Attach::Unusable:
      say(path + " cannot be used (" + a.reason + "); progress is kept in memory only");
      return false;
    case Attach::Broken: break;
  }
  const bool carried = a.keepRows;
  replaceBroken(path, a, carried ? "its entries carried into a fresh file" : "starting fresh");
  if (carried) write();
  return false;
}

bool KeyValueStore::replaceBroken(const std::string& path, Attempt& broken, const char* outcome) {
  if (broken.keepRows) adopt(broken.rows, true);
  std::string moved;
  std::string error;
  if (!moveAside(path, moved, error)) {
    say(path + " cannot be used (" + broken.reason + ") nor moved aside (" + error +
        "); progress is kept in memory only");
    return false;
  }
  Attempt fresh = attach(path);
  if (fresh.result != Attach::Ok) {
    say(path + " cannot be used (" + broken.reason + "); moved to " + moved + ", but a fresh file cannot be created (" +
        fresh.reason + "); progress is kept in memory only");
    return false;
  }
  path_ = path;
  say(path + " cannot be used (" + broken.reason + "); moved to " + moved + ", " + outcome);
  return true;
}

void KeyValueStore::adopt(std::vector<Entry>& rows, bool dirty) {
  if (pendingClear_) return;  // a clear() made before open() wins over everything in the file
  for (Entry& e : rows) {
    if (map_.find(e.key) != map_.end()) continue;  // changed before open(): the newer value wins
    Slot slot;
    slot.type = e.type;
    slot.i = e.i;
    slot.f = e.f;
    slot.s = std::move(e.s);
    slot.present = true;
    auto& node = *map_.emplace(std::move(e.key), std::move(slot)).first;
    if (dirty) markDirty(node);
  }
}

void KeyValueStore::detach() {
  checkpointer_.reset();  // its connection goes first, so closing ours copies the log back and removes it
  for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

int KeyValueStore::writeOnce() {
  int rc = run(begin_);
  if (rc == SQLITE_OK && pendingClear_) rc = run(eraseAll_);
  for (std::size_t n = 0; rc == SQLITE_OK && n < dirty_.size(); ++n) {
    const std::string& key = dirty_[n]->first;
    const Slot& slot = dirty_[n]->second;
    sqlite3_stmt* st = slot.present ? upsert_ : erase_;
    // SQLITE_STATIC: the key and string outlive the step, so SQLite need not copy them.
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (slot.present) {
      switch (slot.type) {
        case Type::Int:
          sqlite3_bind_int(st, 2, kTagInt);
          sqlite3_bind_int(st, 3, slot.i);
          break;
        case Type::Float:
          sqlite3_bind_int(st, 2, kTagFloat);
          if (std::isnan(slot.f)) sqlite3_bind_null(st, 3);
          else sqlite3_bind_double(st, 3, static_cast<double>(slot.f));
          break;
        case Type::String:
          sqlite3_bind_int(st, 2, kTagString);
          sqlite3_bind_text64(st, 3, slot.s.data(), slot.s.size(), SQLITE_STATIC, SQLITE_UTF8);
          break;
      }
    }
    rc = run(st);
  }
  if (rc == SQLITE_OK) rc = run(commit_);
  return rc;
}

bool KeyValueStore::write() {
  if (!db_ || (!pendingClear_ && dirty_.empty())) return false;
  if (observer_) observer_(false);
  int rc = writeOnce();
  if (rc != SQLITE_OK) {
    std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    if (!corrupt(rc)) {
      if (!writeErrorShown_) say(path_ + ": cannot save (" + why + "); will retry");
      writeErrorShown_ = true;
      retryIn_ = kRetryFrames;
      return false;
    }
    // The file went bad under us. Memory holds everything, so write it all to a fresh file.
    const std::string path = path_;
    detach();
    path_.clear();
    for (auto& node : map_)
      if (node.second.present) markDirty(node);
    Attempt broken;
    broken.result = Attach::Broken;
    broken.reason = why;
    replaceBroken(path, broken, "everything in memory goes to a fresh file");
    if (!db_ || (rc = writeOnce()) != SQLITE_OK) {
      if (db_ && !sqlite3_get_autocommit(db_)) run(rollback_);
      if (db_) say(path + ": cannot save to the fresh file either (" + sqlite3_errmsg(db_) + "); will retry");
      writeErrorShown_ = true;
      retryIn_ = kRetryFrames;
      return false;
    }
  }
  for (Map::value_type* node : dirty_) node->second.dirty = false;
  for (Map::value_type* node : dirty_)
    if (!node->second.present) map_.erase(map_.find(std::string_view(node->first)));
  dirty_.clear();
  pendingClear_ = false;
  retryIn_ = 0;
  if (observer_) observer_(true);
  if (writeErrorShown_) {
    say(path_ + ": saving works again");
    writeErrorShown_ = false;
  }
  return true;
}

void KeyValueStore::save() { write(); }

bool KeyValueStore::commitIfDirty() {
  if (!db_ || (!pendingClear_ && dirty_.empty())) return false;
  if (retryIn_ > 0) {
    --retryIn_;
    return false;
  }
  return write();
}

KeyValueStore::Map::value_type& KeyValueStore::node(std::string_view key) {
  auto it = map_.find(key);
  if (it == map_.end()) it = map_.emplace(std::string(key), Slot{}).first;
  return *it;
}

void KeyValueStore::markDirty(Map::value_type& node) {
  if (!node.second.dirty) {
    node.second.dirty = true;
    dirty_.push_back(&node);
  }
}

const KeyValueStore::Slot* KeyValueStore::find(std::string_view key, Type type) const {
  auto it = map_.find(key);
  if (it == map_.end() || !it->second.present) return nullptr;
  if (it->second.type == type) return &it->second;
  // An entry of another type reads as the default; the first such read of a key says so, since
  // the entry may be the player's progress written by hand or by an older version.
  if (retypedShown_.insert(it->first).second) {
    static const char* const names[] = {"an int", "a float", "a string"};
    say((path_.empty() ? std::string("(memory)") : path_) + ": " + it->first + " is stored as " +
        names[static_cast<int>(it->second.type)] + " but read as " + names[static_cast<int>(type)] +
        "; the default is used");
  }
  return nullptr;
}

int KeyValueStore::getInt(std::string_view key, int def) const {
  const Slot* s = find(key, Type::Int);
  return s ? s->i : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
  const Slot* s = find(key, Type::Float);
  return s ? s->f : def;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view def) const {
  const Slot* s = find(key, Type::String);
  return s ? s->s : std::string(def);
}

bool KeyValueStore::has(std::string_view key) const {
  auto it = map_.find(key);
  return it != map_.end() && it->second.present;
}

void KeyValueStore::setInt(std::string_view key, int v) {
  auto& n = node(key);
  Slot& s = n.second;
  if (s.present && s.type == Type::Int && s.i == v) return;  // unchanged values cost no write
  s.type = Type::Int;
  s.i = v;
  s.present = true;
  markDirty(n);
}

void KeyValueStore::setFloat(std::string_view key, float v) {
  auto& n = node(key);
  Slot& s = n.second;
  // Compare bits: -0 and 0 differ, and NaN must not look changed on every set.
  if (s.present && s.type == Type::Float && std::bit_cast<std::uint32_t>(s.f) == std::bit_cast<std::uint32_t>(v))
    return;
  s.type = Type::Float;
  s.f = v;
  s.present = true;
  markDirty(n);
}

void KeyValueStore::setString(std::string_view key, std::string_view v) {
  auto& n = node(key);
  Slot& s = n.second;
  if (s.present && s.type == Type::String && s.s == v) return;
  s.type = Type::String;
  s.s.assign(v);  // reuses the old buffer when it fits
  s.present = true;
  markDirty(n);
}

void KeyValueStore::remove(std::string_view key) {
  auto it = map_.find(key);
  if (it == map_.end()) {
    // Attached, every row is in memory, so there is nothing to delete. Before open() the
    // file may still hold it.
    if (db_) return;
    it = map_.emplace(std::string(key), Slot{}).first;
  } else if (!it->second.present) {
    return;
  }
  it->second.present = false;
  markDirty(*it);
}

void KeyValueStore::clear() {
  map_.clear();
  dirty_.clear();
  pendingClear_ = true;
}

std::uint64_t KeyValueStore::digest() const {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](std::string_view bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0) * 1099511628211ull;
  };
  for (const Entry& e : entries()) {
    add(e.key);
    char value[16];
    switch (e.type) {
      case Type::Int:
        add("i");
        add(std::string_view(value, static_cast<std::size_t>(std::snprintf(value, sizeof value, "%d", e.i))));
        break;
      case Type::Float:
        add("f");
        add(std::string_view(value, static_cast<std::size_t>(std::snprintf(value, sizeof value, "%08x",
                                                                           std::bit_cast<std::uint32_t>(e.f)))));
        break;
      case Type::String:
        add("s");
        add(e.s);
        break;
    }
  }
  return h;
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::vector<Entry> out;
  out.reserve(map_.size());
  for (const auto& [key, slot] : map_) {
    if (!slot.present) continue;
    Entry& e = out.emplace_back();
    e.key = key;
    e.type = slot.type;
    if (slot.type == Type::Int) e.i = slot.i;
    else if (slot.type == Type::Float) e.f = slot.f;
    else e.s = slot.s;
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

}  // namespace bk
