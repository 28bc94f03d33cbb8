#pragma once
#include <cstdint>
#include <string>

namespace bk {

// One thing the game asked the audio device to do, as the device's log keeps it for tests and
// snapshots. `volume` is the source's level for the voice (source volume x one-shot scale, 0 when
// muted), before the listener's master volume.
struct PlayRecord {
  enum class Op : uint8_t { Play, PlayOneShot, Loop, Stop, Volume };
  Op op = Op::Play;
  std::string clip;
  float volume = 1, pitch = 1;
  int channel = -1;  // mixer channel or recording voice slot
  int source = 0;    // AudioSource id, 0 for none
  int64_t frame = 0;
  double time = 0;  // game time

  static const char* opName(Op op) {
    switch (op) {
      case Op::Play: return "play";
      case Op::PlayOneShot: return "playOneShot";
      case Op::Loop: return "loop";
      case Op::Stop: return "stop";
      case Op::Volume: return "volume";
    }
    return "?";
  }
};

}  // namespace bk
