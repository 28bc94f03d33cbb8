#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/platform/DateTime.hpp"

namespace bk {

// Schedules one local notification for the next day at every start, with a message chosen by the
// weekday, and reports when the game was opened from a notification. Lives for the whole run (a
// later copy destroys itself).
class NotificationController : public Component {
 public:
  static inline bk::Instance<NotificationController> Instance;

  std::vector<std::string> _notificationsDay2, _notificationsDay3, _notificationsDay4, _notificationsDay5,
      _notificationsDay6, _notificationsDay7, _notificationsDay8;

  // What today's start schedules: channel, message and how many minutes from now.
  struct Plan {
    std::string channel;
    std::string message;
    int delayMinutes = 0;
  };
  // `roll` is a uniform 0..99; below 50 picks the second message where a day has a choice.
  Plan PlanFor(DateTime now, int roll) const;
  void PushNotification(const std::string& idChanel, const std::string& info, int time);

  void awake() override;
  void start() override;
  void update() override;
  const char* typeName() const override { return "NotificationController"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void CheckOpened();
  std::string lastChannel_;
  int lastDelay_ = 0;
};

}  // namespace bk
