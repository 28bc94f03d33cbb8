#include "engine/anim/PlaybackClock.hpp"

#include <algorithm>
#include <cmath>

namespace bk {

namespace {
// A frame long enough to span more passes than this only reports the last ones.
constexpr double kMaxPassesPerAdvance = 64;
}  // namespace

void PlaybackClock::start(float duration, bool loop) {
  duration_ = duration > 0 ? duration : 0;
  loop_ = loop;
  time_ = 0;
  running_ = true;
  fresh_ = true;
  ++generation_;
}

void PlaybackClock::stop() {
  running_ = false;
  ++generation_;
}

float PlaybackClock::localTime() const {
  if (!loop_ || duration_ <= 0) return static_cast<float>(std::min(time_, duration_));
  return static_cast<float>(std::fmod(time_, duration_));
}

void PlaybackClock::advance(float dt, const float* eventTimes, int eventCount, Listener* listener) {
  if (!running_) return;
  if (!(dt > 0)) dt = 0;  // also drops NaN
  const uint32_t gen = generation_;
  const double lo = time_;
  const bool inclusive = fresh_;
  fresh_ = false;
  const double D = duration_;

  double hi = lo + dt;
  if (!loop_ || D <= 0) hi = std::min(hi, D);
  time_ = hi;
  if (!listener) return;
  auto crossed = [&](double t) { return (t > lo || (inclusive && t == lo)) && t <= hi; };

  if (!loop_ || D <= 0) {
    // A zero-length clip has one pass, played by the first advance.
    for (int i = 0; i < eventCount; ++i) {
      if (!crossed(eventTimes[i])) continue;
      listener->clockEvent(i);
      if (generation_ != gen) return;
    }
    if (crossed(D) && (D > 0 || inclusive)) listener->clockPassEnd();
    return;
  }

  // Pass k spans [kD, (k+1)D]. The bounds are one pass wider than needed on each side so that
  // rounding in lo/D never skips an occurrence; `crossed` decides exactly.
  double kmin = std::max(0.0, std::floor(lo / D) - 1);
  double kmax = std::floor(hi / D) + 1;
  kmin = std::max(kmin, kmax - kMaxPassesPerAdvance);
  for (double k = kmin; k <= kmax; k += 1) {
    double base = k * D;
    if (base > hi) break;
    for (int i = 0; i < eventCount; ++i) {
      if (!crossed(base + eventTimes[i])) continue;
      listener->clockEvent(i);
      if (generation_ != gen) return;
    }
    if (crossed(base + D) && base + D > 0) {
      listener->clockPassEnd();
      if (generation_ != gen) return;
    }
  }
}

}  // namespace bk
