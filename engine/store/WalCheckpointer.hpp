#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace bk {

// Copies a store's write-ahead log back into its database file on a thread of its own, through a
// second connection, so no frame of the game waits for the copy and its disk syncs. The writing
// connection turns its own checkpoints off and calls request() when the log has grown; the
// checkpoint is passive: it never blocks the writer, and a commit during it simply goes on
// appending. The writer starts the log over at its first commit after a checkpoint that copied
// everything, which at 60 frames a second is the commit after the checkpoint. Should commits come
// so fast that no checkpoint ever catches up, the log would grow without end; past a bound the
// writer asks for a restarting checkpoint, which holds the next commit back for the few pages
// appended since the last one. A kill at any moment leaves the file and the log as SQLite recovers
// them: every committed frame is kept.
class WalCheckpointer {
 public:
  // Opens the second connection; running() is false when that failed (the writer then
  // checkpoints by itself, as SQLite does by default).
  explicit WalCheckpointer(const std::string& path);
  ~WalCheckpointer();  // waits for a running checkpoint, then closes
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  bool running() const { return db_ != nullptr; }
  // Asks for a checkpoint soon; returns at once (a request during a checkpoint asks for one more).
  // restart: also start the log over, waiting for the writer if need be.
  void request(bool restart = false);
  // Checkpoints finished so far, and whether one is under way now (tests, benchmarks).
  int completed() const { return completed_.load(); }
  bool busy() const { return busy_.load(); }

 private:
  void loop();

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false, restart_ = false, stop_ = false;
  std::atomic<int> completed_{0};
  std::atomic<bool> busy_{false};
  std::thread thread_;
};

}  // namespace bk
