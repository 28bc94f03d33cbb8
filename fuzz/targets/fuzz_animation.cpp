// Animation files: a skeleton or a frame animation is read or refused with one reason, and every
// animation of a skeleton read poses it with finite numbers at any time.
#include <cmath>

#include "FuzzInput.hpp"
#include "engine/anim/FrameAnimatorData.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "engine/anim/SkeletonPose.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = bk::fuzz::json(data, size);
  if (doc.is_discarded()) return 0;
  std::string error;
  if (auto skeleton = bk::SkeletonLoader::parse(doc, "anim/fuzz.json", &error)) {
    // One pose serves every animation and time below, which is why it is reset before each apply.
    bk::SkeletonPose pose(skeleton);
    for (const bk::Animation& a : skeleton->animations) {
      // Before the start, at it, inside, at the end and past it: a duration of 2 gives -1, 0,
      // 0.74, 2 and 7.
      for (float t : {-1.f, 0.f, a.duration * 0.37f, a.duration, a.duration + 5.f}) {
        pose.setBonesToSetupPose();
        pose.setSlotsToSetupPose();
        a.apply(pose, t);
        pose.updateWorldTransforms();
        for (const bk::Bone& b : pose.bones())
          bk::fuzz::require(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.rotation), "a bone is finite");
      }
    }
  } else {
    bk::fuzz::require(!error.empty(), "a refused skeleton says why");
  }
  // The same document now goes to the second parser. Without the clear, a reason left by a refused
  // skeleton would satisfy the check on a refused frame animation.
  error.clear();
  if (auto frames = bk::FrameAnimatorData::parse(doc, "anim/fuzz.json", &error)) {
    for (const bk::FrameState& s : frames->states) {
      // Checked first because the sample times below are derived from it.
      bk::fuzz::require(std::isfinite(s.duration()) && s.duration() >= 0, "a state's length is finite");
      for (float t : {0.f, s.duration() * 0.5f, s.duration() + 1.f}) {
        // The result is dropped: the call only has to return without crashing.
        s.frameAt(t);
        for (const bk::TransformCurve& c : s.curves) {
          const bk::Vec3 v = c.sample(t);
          bk::fuzz::require(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z), "a curve is finite");
        }
      }
    }
  } else {
    bk::fuzz::require(!error.empty(), "a refused frame animation says why");
  }
  return 0;
}
