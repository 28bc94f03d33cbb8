#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Curve.hpp"

namespace bk {

// A value drawn over time as keys (time, value), each easing toward the next one the way its
// Curve says: a turning rate that grows, a path's progress, a bump of noise. Before the first key
// the first value holds, after the last key the last value. An empty curve is 0 everywhere.
class KeyCurve {
 public:
  struct Key {
    float time = 0, value = 0;
    Curve curve;  // towards the next key
  };

  KeyCurve() = default;
  // Keys with strictly rising times (a key out of order is dropped).
  explicit KeyCurve(std::vector<Key> keys);
  // From (t0, v0) to (t1, v1), eased by `curve`.
  static KeyCurve between(float t0, float v0, float t1, float v1, Curve curve = Curve::linear());
  static KeyCurve constant(float v) { return KeyCurve({{0, v, Curve::linear()}}); }

  float evaluate(float t) const;
  bool empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }

  // Reads [[t, v], [t, v, "stepped"], [t, v, [x1, y1, x2, y2]], ...] with rising times; false with
  // the reason in *error (out is left as it was).
  static bool fromJson(const nlohmann::json& j, KeyCurve& out, std::string* error);

 private:
  std::vector<Key> keys_;
};

}  // namespace bk
