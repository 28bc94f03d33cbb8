#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/PlaybackClock.hpp"

using namespace bk;

namespace {

// Records what the clock reports as "e<index>" and "end".
struct Recorder : PlaybackClock::Listener {
  std::vector<std::string> log;
  std::vector<int> counts = std::vector<int>(8, 0);
  int ends = 0;
  std::function<void(int)> onEvent;
  void clockEvent(int i) override {
    log.push_back("e" + std::to_string(i));
    ++counts[i];
    if (onEvent) onEvent(i);
  }
  void clockPassEnd() override {
    log.push_back("end");
    ++ends;
  }
};

// Occurrences of an event at e in a looped clip of length D up to and including time T, by the
// same arithmetic the clock uses for its bounds.
int occurrences(double e, double D, double T) {
  int n = 0;
  for (int k = 0; k * D + e <= T; ++k) ++n;
  return n;
}

TEST(PlaybackClock, LoopedEventsFireOncePerPassWhateverTheFrameSize) {
  // Events at the loop start, inside, and at the very end; frame sizes that divide the length,
  // do not, are tiny, and span several passes at once.
  const float times[] = {0.f, 0.4f, 1.f};
  for (float dt : {0.25f, 0.3f, 1 / 60.f, 0.7f, 1.f, 2.5f}) {
    PlaybackClock clock;
    Recorder rec;
    clock.start(1, true);
    int frames = static_cast<int>(std::ceil(4.2f / dt));
    for (int f = 0; f < frames; ++f) clock.advance(dt, times, 3, &rec);
    double T = clock.elapsed();
    SCOPED_TRACE("dt=" + std::to_string(dt) + " T=" + std::to_string(T));
    EXPECT_EQ(rec.counts[0], occurrences(0, 1, T));
    EXPECT_EQ(rec.counts[1], occurrences(0.4f, 1, T));
    EXPECT_EQ(rec.counts[2], occurrences(1, 1, T));
    EXPECT_EQ(rec.ends, occurrences(1, 1, T));
    EXPECT_TRUE(clock.complete());
  }
}

TEST(PlaybackClock, OrderAtALoopBoundary) {
  const float times[] = {0.f, 1.f};
  PlaybackClock clock;
  Recorder rec;
  clock.start(1, true);
  clock.advance(0.5f, times, 2, &rec);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"e0"}));
  EXPECT_FALSE(clock.complete());
  rec.log.clear();
  // Landing exactly on the boundary ends the pass and starts the next one, in that order.
  clock.advance(0.5f, times, 2, &rec);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"e1", "end", "e0"}));
  EXPECT_FLOAT_EQ(clock.localTime(), 0);
  rec.log.clear();
  clock.advance(0.5f, times, 2, &rec);
  EXPECT_TRUE(rec.log.empty());
}

TEST(PlaybackClock, OnceClipStopsAtItsEnd) {
  const float times[] = {0.f, 0.5f, 1.f};
  PlaybackClock clock;
  Recorder rec;
  clock.start(1, false);
  clock.advance(0.5f, times, 3, &rec);  // exactly on the key at 0.5: it fires now
  EXPECT_EQ(rec.log, (std::vector<std::string>{"e0", "e1"}));
  clock.advance(0.1f, times, 3, &rec);  // ... and not again
  EXPECT_EQ(rec.log.size(), 2u);
  for (int i = 0; i < 5; ++i) clock.advance(0.3f, times, 3, &rec);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"e0", "e1", "e2", "end"}));
  EXPECT_TRUE(clock.complete());
  EXPECT_FLOAT_EQ(clock.localTime(), 1);
}

TEST(PlaybackClock, EdgeCases) {
  const float times[] = {0.f, 0.5f};
  for (bool loop : {true, false}) {
    // Restarting from a callback drops the rest of that advance.
    PlaybackClock clock;
    Recorder rec;
    rec.onEvent = [&](int) { clock.start(1, loop); };
    clock.start(1, loop);
    clock.advance(0.9f, times, 2, &rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"e0"})) << loop;
    EXPECT_FLOAT_EQ(clock.localTime(), 0);
  }
  {
    // A zero-length clip plays one pass even when looped.
    PlaybackClock clock;
    Recorder rec;
    clock.start(0, true);
    for (int i = 0; i < 3; ++i) clock.advance(0.1f, times, 1, &rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"e0", "end"}));
  }
  {
    // No time, no new events; a negative or NaN step counts as none.
    PlaybackClock clock;
    Recorder rec;
    clock.start(1, true);
    clock.advance(0, times, 2, &rec);
    clock.advance(-1, times, 2, &rec);
    clock.advance(std::nanf(""), times, 2, &rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(clock.elapsed(), 0);
  }
}

}  // namespace
