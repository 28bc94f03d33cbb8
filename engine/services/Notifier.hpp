#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/services/Notification.hpp"
#include "engine/services/NotificationDisplay.hpp"

namespace bk {

// Local notifications scheduled for later, as phone platforms keep them. A desktop has no system
// scheduler, so the schedule is kept in a file of the data directory and due notifications are
// handed to the display while the game runs; one that fell due while the game was closed is
// dropped at the next start (its player is back). One notification waits per channel: sending
// again on a channel replaces the waiting one.
class Notifier {
 public:
  enum class Status { Unavailable, Scheduled, Delivered, Unknown };

  // `file` empty: the schedule lives in memory only.
  Notifier(std::unique_ptr<NotificationDisplay> display, std::string file);

  void registerChannel(NotificationChannel channel);
  // Returns the notification's id (never 0).
  int send(const Notification& n);
  Status status(int id) const;
  void update(int id, const Notification& n);
  // Drops a waiting notification or forgets a delivered one.
  void cancel(int id);

  // Hands every notification due at `now` to the display. Call once per frame; cheap.
  void poll(DateTime now);
  // The channel of a notification the player opened the game from, empty when none.
  std::string takeOpened();

  nlohmann::json snapshot() const;
  NotificationDisplay& display() { return *display_; }

  // The process-wide notifier; set by the app, null until then.
  static Notifier*& current();

 private:
  struct Entry {
    int id = 0;
    Notification n;
  };
  void load();
  void save() const;
  void dropPastDue(DateTime now);

  std::unique_ptr<NotificationDisplay> display_;
  std::string file_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Entry> pending_;
  std::vector<Entry> delivered_;
  int nextId_ = 1;
  bool started_ = false;
  int64_t lastPollSecond_ = -1;
};

}  // namespace bk
