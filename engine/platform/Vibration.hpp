#pragma once
#include <nlohmann/json.hpp>
#include <vector>

namespace bk {

// Device vibration. A new vibration replaces the one in progress. A desktop has no motor, so every
// request is kept (in real, unscaled time) for tests and the snapshot's "vibration" section; the
// last 128 are kept.
class Vibration {
 public:
  // One request; `cut` once a later request or cancel() ended it early.
  struct Pulse {
    double time = 0;
    int milliseconds = 0;
    float amplitude = 1;
    bool cut = false;
  };

  // Amplitude 0..1. A duration or amplitude of 0 or less only cancels.
  static void vibrate(int milliseconds, float amplitude = 1);
  static void cancel();
  static bool isVibrating();
  static const std::vector<Pulse>& pulses() { return pulses_; }
  static nlohmann::json snapshot();
  static void reset() { pulses_.clear(); }

 private:
  static inline std::vector<Pulse> pulses_;
};

}  // namespace bk
