#pragma once
#include <string>
#include <vector>

#include "engine/services/NotificationDisplay.hpp"

namespace bk {

// Headless runs: every notification that falls due is kept, not shown. A test can play the
// player's click with open().
class RecordingDisplay : public NotificationDisplay {
 public:
  bool show(const Notification& n, const NotificationChannel& channel, std::string* error) override;
  std::string takeOpened() override;
  void open(std::string channel) { opened_ = std::move(channel); }
  const std::vector<Notification>& shown() const { return shown_; }

 private:
  std::vector<Notification> shown_;
  std::string opened_;
};

}  // namespace bk
