#pragma once
#include <cmath>
#include <cstdint>

namespace bk {

struct TimeState {
  float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, timeScale = 1;
  double time = 0, unscaledTime = 0, fixedTime = 0;
  int64_t frame = 0;
  bool inFixedStep = false;
};

// Frame clock. Inside fixed-step hooks deltaTime() returns the fixed step, as the game's step
// handlers expect. The runtime advances it; game code only reads it and sets the time scale.
class Time {
 public:
  static float deltaTime() { return s.inFixedStep ? s.fixedDelta : s.delta; }
  static float unscaledDeltaTime() { return s.unscaledDelta; }
  static float fixedDeltaTime() { return s.fixedDelta; }
  static double time() { return s.inFixedStep ? s.fixedTime : s.time; }
  static double unscaledTime() { return s.unscaledTime; }
  static int64_t frameCount() { return s.frame; }
  static float timeScale() { return s.timeScale; }
  static void setTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
  static bool inFixedStep() { return s.inFixedStep; }
  // Seconds of game time per physics step (0.02 by default; a Runtime starts with the default).
  // Steps shorter than 0.1 ms or not a number are ignored.
  static void setFixedDeltaTime(float step) {
    if (std::isfinite(step) && step >= 1e-4f) s.fixedDelta = step;
  }

  using State = TimeState;
  // For the runtime and tests.
  static State& state() { return s; }
  static void reset() { s = State{}; }

 private:
  static inline State s{};
};

}  // namespace bk
