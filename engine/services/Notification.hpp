#pragma once
#include <string>

#include "engine/platform/DateTime.hpp"

namespace bk {

// One local notification: shown on `channel` at `fireTime` (local wall clock).
struct Notification {
  std::string channel;
  std::string title;
  std::string text;
  DateTime fireTime;
};

// A channel notifications are grouped under (phone platforms ask for one before sending).
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool highImportance = false;
};

}  // namespace bk
