/*
 * Keeps a list of waiting notifications, mirrored to a JSON file, and moves each to the display
 * once its time has come. The constructor loads the file; send(), update() and cancel() change the
 * list and save it. The first poll() drops what is already due, later ones show it. Delivered
 * entries stay in memory only, so their status is lost on restart.
 */
#include "engine/services/Notifier.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Clock.hpp"

namespace bk {

namespace {

nlohmann::json toJson(int id, const Notification& n) {
  return {
      {"id", id}, {"channel", n.channel}, {"title", n.title}, {"text", n.text}, {"fire", Clock::toText(n.fireTime)}};
}

// Only compared for equality with the previous poll's value, so the starting point does not
// matter.
int64_t stamp(DateTime t) { return Clock::secondsBetween(DateTime{}, t); }

}  // namespace

Notifier*& Notifier::current() {
  static Notifier* n = nullptr;
  return n;
}

Notifier::Notifier(std::unique_ptr<NotificationDisplay> display, std::string file)
    : display_(std::move(display)), file_(std::move(file)) {
  load();
}

void Notifier::registerChannel(NotificationChannel channel) {
  // Copied first: the right side of the assignment is evaluated before the index, so `channel.id`
  // would already be moved from.
  std::string id = channel.id;
  channels_[id] = std::move(channel);
}

int Notifier::send(const Notification& n) {
  // The replaced notification's id is not reused. If the first send on a channel returned 1, the
  // second returns 2 and status(1) becomes Unknown.
  std::erase_if(pending_, [&](const Entry& e) { return e.n.channel == n.channel; });
  int id = nextId_++;
  pending_.push_back({id, n});
  save();
  return id;
}

Notifier::Status Notifier::status(int id) const {
  for (const Entry& e : pending_)
    if (e.id == id) return Status::Scheduled;
  for (const Entry& e : delivered_)
    if (e.id == id) return Status::Delivered;
  return Status::Unknown;
}

void Notifier::update(int id, const Notification& n) {
  for (Entry& e : pending_)
    if (e.id == id) e.n = n;
  save();
}

void Notifier::cancel(int id) {
  std::erase_if(pending_, [&](const Entry& e) { return e.id == id; });
  std::erase_if(delivered_, [&](const Entry& e) { return e.id == id; });
  save();
}

void Notifier::dropPastDue(DateTime now) {
  size_t before = pending_.size();
  std::erase_if(pending_, [&](const Entry& e) { return e.n.fireTime <= now; });
  if (pending_.size() != before) save();
}

void Notifier::poll(DateTime now) {
  display_->poll();
  // Runs before the due check below, otherwise entries left from the last run would be shown
  // instead of dropped.
  if (!started_) {
    started_ = true;
    dropPastDue(now);
  }
  // The schedule is minute-grained; one look a second is plenty.
  int64_t second = stamp(now);
  // With nothing waiting the second is not recorded, so a notification sent later in that same
  // second is still looked at.
  if (second == lastPollSecond_ || pending_.empty()) return;
  lastPollSecond_ = second;
  bool changed = false;
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].n.fireTime > now) {
      ++i;
      continue;
    }
    // Erasing shifts the next entry into slot i, so i stays put here and only advances past
    // entries not yet due.
    Entry e = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
    auto ch = channels_.find(e.n.channel);
    // An unregistered channel does not block delivery: its id serves as the name and the
    // importance is normal.
    NotificationChannel channel =
        ch != channels_.end() ? ch->second : NotificationChannel{e.n.channel, e.n.channel, "", false};
    std::string error;
    // A refused notification has already left the waiting list, so it is not tried again and its
    // status is Unknown.
    if (display_->show(e.n, channel, &error)) delivered_.push_back(std::move(e));
    else std::fprintf(stderr, "notifications: not shown (%s)\n", error.c_str());
  }
  if (changed) save();
}

std::string Notifier::takeOpened() { return display_->takeOpened(); }

void Notifier::load() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  // With exceptions off, broken JSON yields a discarded value, which is not an object and so ends
  // in the message below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j["pending"].is_array()) {
    std::fprintf(stderr, "notifications: %s is not a schedule; starting empty\n", file_.c_str());
    return;
  }
  nextId_ = std::max(1, j.value("next", 1));
  for (const auto& e : j["pending"]) {
    DateTime fire;
    if (!e.is_object() || !e["fire"].is_string() || !Clock::parseText(e["fire"].get<std::string>(), &fire)) continue;
    Notification n{e.value("channel", ""), e.value("title", ""), e.value("text", ""), fire};
    int id = e.value("id", 0);
    if (id <= 0) id = nextId_++;
    // Keeps new ids above every loaded one: with "next" 3 and an entry of id 7, the next id
    // becomes 8.
    nextId_ = std::max(nextId_, id + 1);
    pending_.push_back({id, std::move(n)});
  }
}

void Notifier::save() const {
  if (file_.empty()) return;
  nlohmann::json pending = nlohmann::json::array();
  for (const Entry& e : pending_) pending.push_back(toJson(e.id, e.n));
  nlohmann::json j = {{"next", nextId_}, {"pending", std::move(pending)}};
  // Written beside and moved over, so a crash never leaves half a schedule.
  std::string tmp = file_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    if (!out) return;
  }
  std::rename(tmp.c_str(), file_.c_str());
}

nlohmann::json Notifier::snapshot() const {
  nlohmann::json pending = nlohmann::json::array(), delivered = nlohmann::json::array();
  for (const Entry& e : pending_) pending.push_back(toJson(e.id, e.n));
  for (const Entry& e : delivered_) delivered.push_back(toJson(e.id, e.n));
  return {{"pending", std::move(pending)}, {"delivered", std::move(delivered)}};
}

}  // namespace bk
