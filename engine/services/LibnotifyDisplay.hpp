#pragma once
#include <memory>
#include <string>

#include "engine/services/NotificationDisplay.hpp"

namespace bk {

// The desktop's notification service through libnotify (freedesktop notifications over D-Bus).
// A click on a shown notification is reported through takeOpened() while the game runs.
class LibnotifyDisplay : public NotificationDisplay {
 public:
  explicit LibnotifyDisplay(const std::string& appName);
  ~LibnotifyDisplay() override;

  bool show(const Notification& n, const NotificationChannel& channel, std::string* error) override;
  void poll() override;
  std::string takeOpened() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bk
