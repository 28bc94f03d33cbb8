/*
 * Plans one local notification at start from the weekday and a random roll, hands it to the
 * current Notifier, and tells API which channel the game was opened from. The message lists are
 * filled in awake and read by PlanFor, so awake has to come before start. An opened notification
 * is looked for at start and again on each update, after the notifier has been polled. With no
 * Notifier, pushing and checking do nothing.
 */
#include "game/services/NotificationController.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/services/Notifier.hpp"
#include "game/services/API.hpp"
#include "game/services/ServiceSingleton.hpp"

namespace bk {

namespace {

constexpr const char* kTitle = "Bonkadoo";

}  // namespace

void NotificationController::awake() {
  // A later copy has already been switched off and handed to destroy, so it leaves with its lists
  // empty.
  if (!KeepFirstForTheRun(this, Instance)) return;
  // The escapes are UTF-8 bytes. A hex escape swallows any hex digit that follows it, so keep a
  // space, a newline or the closing quote after the last one.
  _notificationsDay2 = {"New week, new bonks! \xF0\x9F\x92\xA5 Your buddy is waiting.",
                        "Monday blues? \xF0\x9F\x98\xA9\nA quick bonk fixes everything!"};
  _notificationsDay3 = {"Tuesday treat \xF0\x9F\x8E\x81\nFree coins are ready to claim!"};
  _notificationsDay4 = {"Halfway through the week \xF0\x9F\x9A\x80 Time for a rocket or two?",
                        "Your daily reward is waiting \xF0\x9F\x92\xB0\nDon't let it slip away!"};
  _notificationsDay5 = {"Thursday thunder \xE2\x9A\xA1 Try the thundercloud today!",
                        "A new weapon could be yours \xF0\x9F\x94\xAB\nSpin the lucky wheel!"};
  _notificationsDay6 = {"It's Friday! \xF0\x9F\x8E\x89 Celebrate with a bang.",
                        "Weekend warm-up \xF0\x9F\x94\xA5\nYour buddy can take it!"};
  _notificationsDay7 = {"Saturday smash \xF0\x9F\x92\xA3 Bring out the big ones!",
                        "Lazy Saturday? \xF0\x9F\x98\xB4\nWake your buddy up with a bonk!"};
  _notificationsDay8 = {"Sunday fun day \xF0\x9F\x8C\x9E Unlock a new backdrop!",
                        "Gift boxes are piling up \xF0\x9F\x8E\x81\nCome and open them!",
                        "One more round before the week starts? \xF0\x9F\x98\x8E"};
}

NotificationController::Plan NotificationController::PlanFor(DateTime now, int roll) const {
  struct Row {
    const char* channel;
    const std::vector<std::string>* list;
    int minutes;
    bool coin;  // the second message with probability 1/2
  };
  // Monday = 0 .. Sunday = 6: each day schedules the next day's message.
  const Row rows[7] = {{"Tuesday", &_notificationsDay3, 1110, false}, {"Wednesday", &_notificationsDay4, 480, true},
                       {"Thursday", &_notificationsDay5, 660, true},  {"Friday", &_notificationsDay6, 600, false},
                       {"Saturday", &_notificationsDay7, 660, true},  {"Sunday", &_notificationsDay8, 600, true},
                       {"Monday", &_notificationsDay2, 600, true}};
  // The weekday indexes the table unchecked, so the rows must stay in Monday to Sunday order.
  const Row& r = rows[Clock::weekday(now)];
  // On a day with a choice, a roll of 49 takes the second message and 50 the first; other days
  // ignore the roll.
  size_t index = r.coin && roll < 50 ? 1 : 0;
  Plan p;
  p.channel = r.channel;
  // An empty list leaves the message empty instead of reading past its end.
  if (index < r.list->size()) p.message = (*r.list)[index];
  // Minutes left until midnight, counted from the full hour, plus the minute of the next day.
  // Monday 10:00 gives 1440 - 600 + 1110 = 1950, which is Tuesday 18:30; a start at 10:45 gets the
  // same 1950 and lands at 19:15.
  p.delayMinutes = 1440 - 60 * Clock::hour(now) + r.minutes;
  return p;
}

void NotificationController::PushNotification(const std::string& idChanel, const std::string& info, int time) {
  Notifier* notifier = Notifier::current();
  if (!notifier) return;
  notifier->registerChannel({idChanel, idChanel + " Channel", "Generic notifications", true});
  // Widened before the multiplication, so a long delay in minutes cannot overflow int when turned
  // into seconds.
  Notification n{idChanel, kTitle, info, Clock::addSeconds(Clock::now(), int64_t(time) * 60)};
  int id = notifier->send(n);
  // The status right after sending decides the follow-up: a scheduled one is updated under the
  // same id, a delivered one is cancelled, and an unknown id is sent once more.
  switch (notifier->status(id)) {
    case Notifier::Status::Scheduled: notifier->update(id, n); break;
    case Notifier::Status::Delivered: notifier->cancel(id); break;
    case Notifier::Status::Unknown: notifier->send(n); break;
    case Notifier::Status::Unavailable: break;
  }
  lastChannel_ = idChanel;
  lastDelay_ = time;
}

void NotificationController::start() {
  CheckOpened();
  Plan p = PlanFor(Clock::now(), Random::range(0, 100));
  PushNotification(p.channel, p.message, p.delayMinutes);
}

void NotificationController::CheckOpened() {
  Notifier* notifier = Notifier::current();
  if (!notifier) return;
  std::string channel = notifier->takeOpened();
  if (channel.empty()) return;
  if (API* api = API::Instance) api->LogEventOpenFromNotification(channel);
}

void NotificationController::update() {
  if (Notifier* notifier = Notifier::current()) {
    notifier->poll(Clock::now());
    CheckOpened();
  }
}

bool NotificationController::snapshot(nlohmann::json& out) const {
  out["channel"] = lastChannel_;
  out["delayMinutes"] = lastDelay_;
  return true;
}

}  // namespace bk
