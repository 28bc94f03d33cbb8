#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace bk {

// Where the time to the first frame goes (--timing): phases of start-up marked in order, one line
// once the first frame is done, then one line for every frame longer than a hitch (33 ms) and a
// last line with the longest frame after the first. Times count from the program's start.
class StartupTimer {
 public:
  static constexpr double kHitchMs = 1000.0 / 30.0;

  explicit StartupTimer(bool enabled) : enabled_(enabled) {}
  bool enabled() const { return enabled_; }
  // The phase that just ended.
  void mark(const char* phase);
  // Call at the start and end of every frame; `scene` names the scene that ran it.
  void frameStart();
  void frameEnd(const std::string& scene);
  // The summary line (once).
  void finish();
  // Milliseconds since the program started.
  static double sinceStart();

 private:
  using Clock = std::chrono::steady_clock;
  struct Phase {
    const char* name;
    double endMs;
  };
  bool enabled_;
  std::vector<Phase> phases_;
  Clock::time_point frameStart_;
  int frames_ = 0;
  double longestMs_ = 0;
  int longestFrame_ = 0;
  std::string longestScene_;
  bool finished_ = false;
};

}  // namespace bk
