#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Curve.hpp"
#include "engine/anim/EventData.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Keys for one local property of the animator's object or of a child found by name path.
// Position keys set x, y (and z when given); rotation keys set the z angle; scale keys set x and
// y (one number: both) and z when given. With `relative` the keys are added to (for scale:
// multiply) the value the property had when the state started.
struct TransformCurve {
  enum class Property : uint8_t { Position, Rotation, Scale };
  struct Key {
    float time = 0;
    Vec3 value;
    Curve curve;  // towards the next key
  };
  std::string target;  // "" = the animator's own object, else child names joined by '/'
  Property property = Property::Position;
  int components = 2;  // how many of x, y, z the keys carry (rotation: 1, the z angle)
  bool relative = false;
  std::vector<Key> keys;  // strictly increasing times

  // The keyed value at t (held before the first key and after the last).
  Vec3 sample(float t) const;
};

// One named state of a FrameAnimator: sprite frames, transform curves, or both, plus events.
// Its length is the longest of the frames (count / frame rate), the last curve key, the last
// event and `length`.
struct FrameState {
  std::string name;
  std::vector<std::string> frames;  // sprite names
  float frameRate = 12;
  bool loop = true;
  float length = 0;
  std::vector<TransformCurve> curves;
  std::vector<EventData> events;

  // Sorts the events and works out the length and event times; call after building a state in code.
  void finish();
  float duration() const { return duration_; }
  const std::vector<float>& eventTimes() const { return eventTimes_; }
  // Frame shown at a time into the pass; -1 without frames.
  int frameAt(float t) const;

 private:
  float duration_ = 0;
  std::vector<float> eventTimes_;
};

}  // namespace bk
