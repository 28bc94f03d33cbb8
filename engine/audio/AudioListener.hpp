#pragma once

namespace bk {

// The one listener: a master volume over every sound, applied at once to what is playing. The
// recorded log keeps source volumes; the master volume is in the device's snapshot.
class AudioListener {
 public:
  static float volume() { return volume_; }
  // Clamped to 0..1.
  static void setVolume(float v);

 private:
  static inline float volume_ = 1;
};

}  // namespace bk
