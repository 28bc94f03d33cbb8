#pragma once
#include <string>

#include "engine/platform/DateTime.hpp"

namespace bk {

class FrameRecorder;

// The knock-out replay as an animated picture: the recorded frames between two times, at the
// replay's speed, drawn offscreen at a small size with a "REPLAY" tag and written into a folder
// (created when missing) under a name with the date and time that no earlier save has taken.
class ReplayGif {
 public:
  static constexpr int kHeight = 270;
  static constexpr int kDelay = 8;  // hundredths of a second per frame: 12.5 frames a second

  struct Result {
    bool ok = false;
    std::string path;   // the file written
    std::string error;  // one line when not ok
    int frames = 0;
  };
  static Result Save(const FrameRecorder& rec, double from, double to, float speed, const std::string& folder,
                     DateTime when);
  // "bonkadoo-replay-2024-05-01-183005.gif", or with "-2", "-3" ... when that name is taken.
  static std::string FreeName(const std::string& folder, DateTime when);
};

}  // namespace bk
