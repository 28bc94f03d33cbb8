#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/NameHash.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace bk {

class WalCheckpointer;

// Saved progress: typed entries held in memory and written through to an SQLite file.
// Reads and writes only touch memory; commitIfDirty(), called at the end of every frame, writes
// that frame's changes in one transaction, so a killed process loses at most the frame it was in.
// Commits append to a write-ahead log that a thread of the store's own copies back into the file
// (WalCheckpointer) once it has grown, so no frame carries that copy and its disk syncs. A lock
// file beside the store (<file>.lock) keeps a second copy of the game out.
// Store errors never throw: a broken file is moved aside and a fresh one started, and if no file
// can be used at all the store keeps working in memory. Rows that hold no value the store could
// have written are copied to <file>.unreadable-<time> and named; a store in a folder that cannot
// be written to is read and then kept in memory. Each of these is one line on stderr. Use from one
// thread only.
class KeyValueStore {
 public:
  // Type an entry was written with; a read of another type gets its default (the first such read
  // of a key is reported on one line).
  enum class Type { Int, Float, String };

  // One entry as listed by entries(); only the member matching `type` is meaningful.
  struct Entry {
    std::string key;
    Type type = Type::Int;
    int i = 0;
    float f = 0;
    std::string s;
  };

  KeyValueStore();   // in memory until open()
  ~KeyValueStore();  // commits
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Attaches the file at `path` (parent folders are created). Changes made before open() win over
  // the file's contents and are written at the next commit. False when the store fell back to a
  // fresh file or to memory only; the reason has already been printed to stderr.
  bool open(const std::string& path);
  // Commits, detaches the file and empties the store.
  void close();

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setInt(std::string_view key, int v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  void clear();

  // Commits now, even while retries after a write error are being spaced out.
  void save();
  // Writes every change since the last commit in one transaction; true when something was written.
  bool commitIfDirty();

  std::vector<Entry> entries() const;  // sorted by key
  // Called with false just before every write to the file (commits, save(), close()), when the
  // store's contents are what the write will leave in the file, and with true once it succeeded. A
  // test that kills the process uses it to know what the file may hold (see digest()).
  void observeCommits(std::function<void(bool written)> observer) { observer_ = std::move(observer); }
  // One number for every entry with its type and value (FNV-1a, 64 bits, over the entries in key
  // order: key, NUL, type 'i'/'f'/'s', NUL, then the int in decimal, the float's bits in 8 hex
  // digits or the string's bytes, NUL): what a kill test compares a reopened file with.
  std::uint64_t digest() const;
  // File backing the store; empty while the store is memory only.
  const std::string& path() const { return path_; }

  // Log pages after which the log is copied back into the file (1000 by default, as SQLite's
  // own default); tests and benchmarks set it lower to make checkpoints frequent.
  void setCheckpointPages(int pages) { checkpointPages_ = pages < 1 ? 1 : pages; }
  // Off: SQLite checkpoints inside the commit that fills the log, on the caller's thread (how the
  // store worked before; benchmarks compare the two). Takes effect at the next open().
  void setBackgroundCheckpoints(bool on) { backgroundCheckpoints_ = on; }
  // Checkpoints the background thread finished, and whether one is running now.
  int checkpointsDone() const;
  bool checkpointRunning() const;

  // The process-wide store the game facade uses; set by the app, null until then.
  static KeyValueStore*& current();

 private:
  struct Slot {
    Type type = Type::Int;
    int i = 0;
    float f = 0;
    std::string s;
    bool present = false;  // false: removed, the row still has to be deleted
    bool dirty = false;
  };
  using Map = std::unordered_map<std::string, Slot, NameHash, std::equal_to<>>;
  enum class Attach { Ok, Broken, InUse, Unusable, ReadOnly };
  struct Attempt;

  const Slot* find(std::string_view key, Type type) const;
  Map::value_type& node(std::string_view key);
  void markDirty(Map::value_type& node);
  bool attachOrRecover(const std::string& path);
  Attempt attach(const std::string& path);
  bool replaceBroken(const std::string& path, Attempt& broken, const char* outcome);
  void adopt(std::vector<Entry>& rows, bool dirty);
  void detach();
  static int walCommitted(void* store, sqlite3* db, const char* name, int pages);
  int writeOnce();
  bool write();

  Map map_;
  std::vector<Map::value_type*> dirty_;  // node pointers survive rehashing; iterators would not
  bool pendingClear_ = false;
  std::string path_;
  int retryIn_ = 0;
  bool writeErrorShown_ = false;
  mutable std::set<std::string, std::less<>> retypedShown_;  // keys read as another type, said once
  std::function<void(bool)> observer_;

  sqlite3* db_ = nullptr;
  int lockFd_ = -1;  // flock on <file>.lock while attached
  int checkpointPages_ = 1000;
  bool backgroundCheckpoints_ = true;
  int requestedAt_ = 0;  // log pages when a checkpoint was last asked for
  std::unique_ptr<WalCheckpointer> checkpointer_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace bk
