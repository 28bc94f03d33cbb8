/*
 * Samples transform curves and picks the sprite frame for a given time. finish() derives the
 * duration and event times from the state's other fields, so it has to run again after any of them
 * change.
 */
#include "engine/anim/FrameState.hpp"

#include <algorithm>
#include <cmath>

namespace bk {

Vec3 TransformCurve::sample(float t) const {
  if (keys.empty()) return {};
  // Finds the first key later than t, so a time exactly on a key starts from that key, and the gap
  // divided by below is above zero.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  if (it == keys.begin()) return keys.front().value;
  const Key& a = *(it - 1);
  if (it == keys.end()) return a.value;
  float f = a.curve.apply((t - a.time) / (it->time - a.time));
  return a.value + (it->value - a.value) * f;
}

void FrameState::finish() {
  // Stable, so events at the same time keep the order they were listed in.
  std::stable_sort(events.begin(), events.end(),
                   [](const EventData& a, const EventData& b) { return a.time < b.time; });
  duration_ = std::max(length, 0.f);
  // Six frames at 12 per second last 0.5 seconds.
  if (!frames.empty() && frameRate > 0) duration_ = std::max(duration_, static_cast<float>(frames.size()) / frameRate);
  for (const TransformCurve& c : curves)
    if (!c.keys.empty()) duration_ = std::max(duration_, c.keys.back().time);
  eventTimes_.clear();
  for (const EventData& e : events) {
    duration_ = std::max(duration_, e.time);
    eventTimes_.push_back(e.time);
  }
}

int FrameState::frameAt(float t) const {
  if (frames.empty()) return -1;
  int n = static_cast<int>(frames.size());
  if (frameRate <= 0) return 0;
  // A hair of slack so that t = k / rate, rounded down in float, still shows frame k.
  int i = static_cast<int>(std::floor(t * frameRate + 1e-4f));
  return std::clamp(i, 0, n - 1);
}

}  // namespace bk
