#pragma once
#include <cstdint>

namespace bk {

// Play time of one clip (a skeleton animation or a frame-animator state), looped or once, and
// the events it crosses. An advance covers the time span (previous, current]; the very first
// advance after start() also includes time 0. So, for a looped clip, an event at 0 fires once at
// the start of every pass and an event at the very end fires once at the end of every pass, and
// no event fires twice however the frames fall.
class PlaybackClock {
 public:
  // Told about what an advance crossed, in time order: the events of a pass, then its end.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void clockEvent(int index) = 0;
    virtual void clockPassEnd() = 0;
  };

  void start(float duration, bool loop);
  void stop();
  // eventTimes: sorted, each in [0, duration]. A listener may start() the clock again from a
  // callback; the rest of that advance is then dropped.
  void advance(float dt, const float* eventTimes, int eventCount, Listener* listener);

  bool running() const { return running_; }
  bool loop() const { return loop_; }
  float duration() const { return static_cast<float>(duration_); }
  // Time since start (a once clip stops at its duration).
  double elapsed() const { return time_; }
  // Time within the current pass, in [0, duration], for sampling.
  float localTime() const;
  // At least one whole pass has been played.
  bool complete() const { return running_ && time_ >= duration_; }

 private:
  double duration_ = 0, time_ = 0;
  bool loop_ = false, running_ = false, fresh_ = false;
  uint32_t generation_ = 0;
};

}  // namespace bk
