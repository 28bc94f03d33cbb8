/*
 * Turns a named bone's pose into a world position, and optionally an angle, for the object that
 * carries the component.
 */
#include "engine/anim/BoneFollower.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonData.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Transform.hpp"

namespace bk {

void BoneFollower::follow() {
  SkeletonAnimation* s = skeleton.get();
  const SkeletonData* d = s ? s->skeletonData() : nullptr;
  if (!d) return;
  // The name is looked up again only when it changes, and a failed lookup is remembered too.
  if (resolved_ != boneName) {
    resolved_ = boneName;
    bone_ = d->findBone(boneName);
  }
  if (bone_ < 0 || bone_ >= static_cast<int>(s->pose().bones().size())) return;
  BoneMatrix m = s->pose().computeBoneWorld(bone_);
  Vec2 on = m.apply(offset);
  Vec3 at = s->skeletonToWorld(on);
  Transform& t = transform();
  at.z = t.position().z;
  t.setPosition(at);
  if (!followRotation) return;
  // Through two world points, so a mirrored or turned skeleton gives the direction on screen.
  Vec2 axis = m.applyVector({1, 0});
  Vec3 tip = s->skeletonToWorld({on.x + axis.x, on.y + axis.y});
  // Only the direction counts, so bone scale drops out. An x axis mirrored on screen to (-1, 0)
  // gives 180 degrees before the offset.
  t.setEulerAngles({0, 0, Mathf::atan2Deg(tip.y - at.y, tip.x - at.x) + rotationOffset});
}

}  // namespace bk
