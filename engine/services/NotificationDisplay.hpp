#pragma once
#include <string>

#include "engine/services/Notification.hpp"

namespace bk {

// What actually puts a due notification in front of the player: the desktop's notification
// service in a window, a record in headless runs.
class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  // Shows it now; false (with a reason in *error) when the service refused.
  virtual bool show(const Notification& n, const NotificationChannel& channel, std::string* error) = 0;
  // Handles the service's answers (a click on a notification); called once per frame.
  virtual void poll() {}
  // The channel of a notification the player clicked since the last call, empty when none.
  virtual std::string takeOpened() { return {}; }
};

}  // namespace bk
