/*
 * Keeps a bounded log of vibration requests in which only the newest can still be running, because
 * vibrate() cuts the last one before it appends. Nothing is ticked: whether a pulse runs is worked
 * out from the unscaled clock when asked.
 */
#include "engine/platform/Vibration.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SnapshotRegistry.hpp"
#include "engine/core/Time.hpp"

namespace bk {

namespace {
constexpr size_t kKept = 128;

// A 250 ms pulse begun at 10.0 s runs until just before 10.25 s.
bool running(const Vibration::Pulse& p) { return !p.cut && Time::unscaledTime() < p.time + p.milliseconds / 1000.0; }

// Any program that can vibrate shows its vibrations in the snapshot.
const bool kInSnapshot =
    (SnapshotRegistry::set("vibration", [](nlohmann::json& out) { out = Vibration::snapshot(); }), true);
}  // namespace

void Vibration::cancel() {
  if (!pulses_.empty() && running(pulses_.back())) pulses_.back().cut = true;
}

void Vibration::vibrate(int milliseconds, float amplitude) {
  cancel();
  // Written as a negated comparison so that a NaN amplitude is turned away too.
  if (milliseconds <= 0 || !(amplitude > 0)) return;
  if (pulses_.capacity() < kKept) pulses_.reserve(kKept);
  if (pulses_.size() >= kKept) pulses_.erase(pulses_.begin());
  pulses_.push_back({Time::unscaledTime(), milliseconds, std::min(amplitude, 1.f), false});
}

bool Vibration::isVibrating() { return !pulses_.empty() && running(pulses_.back()); }

nlohmann::json Vibration::snapshot() {
  nlohmann::json list = nlohmann::json::array();
  for (const Pulse& p : pulses_)
    list.push_back({{"time", p.time}, {"ms", p.milliseconds}, {"amplitude", p.amplitude}, {"cut", p.cut}});
  return {{"vibrating", isVibrating()}, {"pulses", std::move(list)}};
}

}  // namespace bk
