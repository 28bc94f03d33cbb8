#pragma once
#include <string>

namespace bk {

// A named event keyed in an animation or a frame-animator state, with its optional payload.
struct EventData {
  std::string name;
  float time = 0;  // seconds into the animation
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

}  // namespace bk
