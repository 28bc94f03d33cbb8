#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class SkeletonAnimation;

// Keeps its object on a bone of a world skeleton: the world position of the bone (or of a point
// offset from it; the object's own z is kept) and, with followRotation, the direction of the
// bone's x axis plus rotationOffset. It follows in the late hook, after the skeleton has posed its bones and scripts
// have written over them, so a collider on the object meets the next physics step where the picture is. An unknown bone
// or a missing skeleton leaves the object where it is.
class BoneFollower final : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;
  std::string boneName;
  bool followRotation = false;
  float rotationOffset = 0;
  // A point fixed to the bone, in the bone's own axes, followed instead of the bone's origin.
  Vec2 offset;

  // Moves the object onto the bone now.
  void follow();

  void lateUpdate() override { follow(); }
  const char* typeName() const override { return "BoneFollower"; }

 private:
  int bone_ = -1;
  std::string resolved_;  // the name bone_ was looked up for
};

}  // namespace bk
