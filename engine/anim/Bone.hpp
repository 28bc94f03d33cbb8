#pragma once
#include "engine/anim/BoneMatrix.hpp"

namespace bk {

struct BoneData;

// A bone of a posed skeleton. The local values are relative to the parent bone (skeleton space
// for a root bone); the animation writes them every frame, a script may overwrite them after
// that (see SkeletonPlayer::onPoseApplied). `world` is in skeleton space, refreshed before drawing.
struct Bone {
  const BoneData* data = nullptr;
  int index = -1;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  BoneMatrix world;

  BoneMatrix local() const { return BoneMatrix::trs(x, y, rotation, scaleX, scaleY); }
};

}  // namespace bk
