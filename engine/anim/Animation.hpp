#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Curve.hpp"
#include "engine/anim/EventData.hpp"
#include "engine/core/Color.hpp"

namespace bk {

class SkeletonPose;

// Keys of one property of one bone. Rotate keys use x only (degrees added to the setup rotation);
// translate keys are added to the setup position; scale keys multiply the setup scale.
struct BoneTimeline {
  enum class Property : uint8_t { Rotate, Translate, Scale };
  struct Key {
    float time = 0;
    float x = 0, y = 0;
    Curve curve;  // towards the next key
  };
  int bone = -1;
  Property property = Property::Rotate;
  std::vector<Key> keys;  // strictly increasing times
};

// Which attachment a slot shows from each key on (-1 shows nothing).
struct AttachmentTimeline {
  struct Key {
    float time = 0;
    int attachment = -1;  // index into the slot's attachment names
  };
  int slot = -1;
  std::vector<Key> keys;
};

// Slot colour keys.
struct ColorTimeline {
  struct Key {
    float time = 0;
    Color color;
    Curve curve;
  };
  int slot = -1;
  std::vector<Key> keys;
};

// A named animation of a skeleton: timelines sampled at a time, plus events sorted by time.
class Animation {
 public:
  std::string name;
  float duration = 0;  // the last key or event, or the length given in the file
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;
  std::vector<EventData> events;  // sorted by time
  std::vector<float> eventTimes;  // the events' times, for the playback clock

  // Writes the pose at `time` (seconds, clamped to the keys) over the pose's current bone and slot
  // values. Bones without a timeline keep what they had; call SkeletonPose::setBonesToSetupPose first.
  void apply(SkeletonPose& pose, float time) const;
};

}  // namespace bk
