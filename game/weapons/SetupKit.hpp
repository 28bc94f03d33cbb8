#pragma once
#include <string>

namespace bk {

class GameObject;
class SkeletonAnimation;

// What the weapon families' setups do alike when they put their controllers on templates.
class SetupKit {
 public:
  // A skeleton from `path` on the object, drawn with the weapons.
  static SkeletonAnimation& Skeleton(GameObject& g, const std::string& path);
};

}  // namespace bk
