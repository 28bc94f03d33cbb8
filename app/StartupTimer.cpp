/*
 * Measures start-up and frame times on a steady clock and prints them to stderr. mark collects
 * phases for the first frame's report, frameStart and frameEnd wrap each frame, and finish sums
 * up; all four do nothing unless enabled_ is set.
 */
#include "app/StartupTimer.hpp"

#include <cstdio>

namespace bk {

namespace {
// Set while the program's statics are built, before main(): the earliest moment the game sees.
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();
}  // namespace

double StartupTimer::sinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - g_programStart).count();
}

void StartupTimer::mark(const char* phase) {
  // Keeps the pointer, not a copy, so phase must stay valid until the first frame is reported; a
  // literal does.
  if (enabled_) phases_.push_back({phase, sinceStart()});
}

void StartupTimer::frameStart() {
  if (enabled_) frameStart_ = Clock::now();
}

void StartupTimer::frameEnd(const std::string& scene) {
  if (!enabled_) return;
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
  ++frames_;
  if (frames_ == 1) {
    std::string line;
    double last = 0;
    for (const Phase& p : phases_) {
      char part[96];
      // Phases hold end times, so each prints a difference: ends of 120 and 200 print 120.0 and
      // 80.0.
      std::snprintf(part, sizeof part, "%s%s %.1f", line.empty() ? "" : ", ", p.name, p.endMs - last);
      line += part;
      last = p.endMs;
    }
    std::fprintf(stderr, "timing: first frame done %.1f ms after start (%s%sfirst frame %.1f; scene %s)\n",
                 sinceStart(), line.c_str(), line.empty() ? "" : ", ", ms, scene.c_str());
    return;
  }
  if (ms > kHitchMs) std::fprintf(stderr, "timing: frame %d took %.1f ms (scene %s)\n", frames_, ms, scene.c_str());
  if (ms > longestMs_) {
    longestMs_ = ms;
    longestFrame_ = frames_;
    longestScene_ = scene;
  }
}

void StartupTimer::finish() {
  // The longest frame is tracked only from the second frame on.
  if (!enabled_ || finished_ || frames_ < 2) return;
  finished_ = true;
  std::fprintf(stderr, "timing: %d frames; the longest after the first: frame %d, %.1f ms (scene %s)\n", frames_,
               longestFrame_, longestMs_, longestScene_.c_str());
}

}  // namespace bk
