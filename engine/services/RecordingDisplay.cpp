/*
 * Stores every notification in memory and never refuses one; an opened channel is reported once,
 * then cleared.
 */
#include "engine/services/RecordingDisplay.hpp"

#include <utility>

namespace bk {

bool RecordingDisplay::show(const Notification& n, const NotificationChannel&, std::string*) {
  shown_.push_back(n);
  return true;
}

std::string RecordingDisplay::takeOpened() { return std::exchange(opened_, std::string()); }

}  // namespace bk
