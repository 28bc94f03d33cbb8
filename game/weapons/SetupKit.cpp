/*
 * Adds a skeleton component to an object, loads its skeleton and puts it on the "Weapons" sorting
 * layer.
 */
#include "game/weapons/SetupKit.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"

namespace bk {

SkeletonAnimation& SetupKit::Skeleton(GameObject& g, const std::string& path) {
  auto& s = g.addComponent<SkeletonAnimation>();
  s.setSkeleton(path);
  s.setSortingLayerName("Weapons");
  return s;
}

}  // namespace bk
