/*
 * Samples an animation's timelines at one time and writes the results over a pose. Each timeline
 * goes through the same two steps: find the key in force, then, where values blend, the eased
 * fraction towards the following key. Bone values are rebuilt from the setup data, not added to
 * the current ones, so applying the same time twice gives the same pose.
 */
#include "engine/anim/Animation.hpp"

#include <algorithm>

#include "engine/anim/SkeletonPose.hpp"

namespace bk {

namespace {
// Index of the last key at or before t (0 when t is before the first key).
template <class K>
size_t keyBefore(const std::vector<K>& keys, float t) {
  // upper_bound finds the first key later than t, so the one before it is in force: with keys at
  // 0, 0.5 and 1, t = 0.5 yields index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}
// Eased fraction between key i and i + 1 at t; -1 when t is outside the pair (hold key i).
template <class K>
float fractionAfter(const std::vector<K>& keys, size_t i, float t) {
  if (i + 1 >= keys.size() || t <= keys[i].time) return -1;
  const K& a = keys[i];
  // Strictly increasing key times keep this divisor above zero.
  float span = keys[i + 1].time - a.time;
  return a.curve.apply((t - a.time) / span);
}
}  // namespace

void Animation::apply(SkeletonPose& pose, float time) const {
  std::vector<Bone>& posed = pose.bones();
  for (const BoneTimeline& tl : bones) {
    if (tl.keys.empty()) continue;
    size_t i = keyBefore(tl.keys, time);
    const BoneTimeline::Key& k = tl.keys[i];
    float vx = k.x, vy = k.y;
    float f = fractionAfter(tl.keys, i, time);
    if (f >= 0) {
      const BoneTimeline::Key& n = tl.keys[i + 1];
      vx += (n.x - k.x) * f;
      vy += (n.y - k.y) * f;
    }
    Bone& b = posed[tl.bone];
    switch (tl.property) {
      // Rotation and translation add to the setup value, while scale multiplies it: a setup scale
      // of 2 with a key of 0.5 gives 1.
      case BoneTimeline::Property::Rotate: b.rotation = b.data->rotation + vx; break;
      case BoneTimeline::Property::Translate:
        b.x = b.data->x + vx;
        b.y = b.data->y + vy;
        break;
      case BoneTimeline::Property::Scale:
        b.scaleX = b.data->scaleX * vx;
        b.scaleY = b.data->scaleY * vy;
        break;
    }
  }
  for (const AttachmentTimeline& tl : attachments) {
    if (tl.keys.empty()) continue;
    // Attachments switch without blending, and before the first key that key's attachment already
    // shows.
    pose.setSlotAttachment(tl.slot, tl.keys[keyBefore(tl.keys, time)].attachment);
  }
  for (const ColorTimeline& tl : colors) {
    if (tl.keys.empty()) continue;
    size_t i = keyBefore(tl.keys, time);
    Color c = tl.keys[i].color;
    float f = fractionAfter(tl.keys, i, time);
    if (f >= 0) c = Color::lerp(c, tl.keys[i + 1].color, f);
    pose.setSlotColor(tl.slot, c);
  }
}

}  // namespace bk
