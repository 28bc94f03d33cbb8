/*
 * Shows notifications through libnotify and turns clicks on them into a queue of channel ids.
 * show() sends a notification together with a callback; poll() runs GLib's default context, which
 * is where the callback fires and queues the channel; takeOpened() then hands channels out one a
 * call, oldest first. Without regular poll() calls no click is seen.
 */
#include "engine/services/LibnotifyDisplay.hpp"

#include <libnotify/notify.h>

#include <deque>
#include <vector>

namespace bk {

struct LibnotifyDisplay::Impl {
  bool ready = false;
  std::vector<NotifyNotification*> live;  // kept until closed, so a click can still arrive
  std::deque<std::string> opened;
  struct Click {
    Impl* impl;
    std::string channel;
  };
  std::vector<std::unique_ptr<Click>> clicks;
};

LibnotifyDisplay::LibnotifyDisplay(const std::string& appName) : impl_(std::make_unique<Impl>()) {
  impl_->ready = notify_init(appName.c_str());
}

LibnotifyDisplay::~LibnotifyDisplay() {
  for (NotifyNotification* n : impl_->live) g_object_unref(G_OBJECT(n));
  if (impl_->ready) notify_uninit();
}

bool LibnotifyDisplay::show(const Notification& n, const NotificationChannel& channel, std::string* error) {
  if (!impl_->ready) {
    if (error) *error = "the notification service did not start";
    return false;
  }
  NotifyNotification* note = notify_notification_new(n.title.c_str(), n.text.c_str(), "applications-games");
  notify_notification_set_urgency(note, channel.highImportance ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
  notify_notification_set_category(note, "x-bonkadoo.reminder");
  // The callback gets this record as a raw pointer, so it lives on the heap: moving the unique_ptr
  // into `clicks` later leaves its address unchanged.
  auto click = std::make_unique<Impl::Click>(Impl::Click{impl_.get(), n.channel});
  notify_notification_add_action(
      note, "default", "Open",
      [](NotifyNotification*, char*, gpointer user) {
        auto* c = static_cast<Impl::Click*>(user);
        c->impl->opened.push_back(c->channel);
      },
      click.get(), nullptr);
  GError* err = nullptr;
  if (!notify_notification_show(note, &err)) {
    if (error) *error = err && err->message ? err->message : "the notification service refused";
    if (err) g_error_free(err);
    g_object_unref(G_OBJECT(note));
    return false;
  }
  impl_->clicks.push_back(std::move(click));
  impl_->live.push_back(note);
  return true;
}

void LibnotifyDisplay::poll() {
  // FALSE keeps the call from blocking when nothing is waiting, and at most four dispatches run
  // per call so that a burst cannot stall a frame; the rest wait for the next one.
  if (impl_->live.empty()) return;
  // Action callbacks come through GLib's default context.
  for (int i = 0; i < 4 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

std::string LibnotifyDisplay::takeOpened() {
  if (impl_->opened.empty()) return {};
  std::string c = std::move(impl_->opened.front());
  impl_->opened.pop_front();
  return c;
}

}  // namespace bk
