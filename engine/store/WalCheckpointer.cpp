#include "engine/store/WalCheckpointer.hpp"

#include <sqlite3.h>

namespace bk {

WalCheckpointer::WalCheckpointer(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 100);  // only a restarting checkpoint waits, for one commit at most
  // A connection finds the log at its first read; until then a checkpoint would do nothing.
  if (sqlite3_exec(db_, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  thread_ = std::thread([this] { loop(); });
}

WalCheckpointer::~WalCheckpointer() {
  if (!db_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close_v2(db_);
}

void WalCheckpointer::request(bool restart) {
  if (!db_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
    restart_ = restart_ || restart;
  }
  wake_.notify_one();
}

void WalCheckpointer::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stop_; });
    if (stop_) return;
    wanted_ = false;
    const int mode = restart_ ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE;
    restart_ = false;
    lock.unlock();
    busy_ = true;
    int logFrames = 0, copied = 0;
    // Passive first even for a restart, so the restart itself only has what came meanwhile.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    if (mode == SQLITE_CHECKPOINT_RESTART)
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &logFrames, &copied);
    busy_ = false;
    ++completed_;
    lock.lock();
  }
}

}  // namespace bk
