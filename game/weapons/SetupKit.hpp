#pragma once
#include <functional>
#include <string>

namespace bk {

class GameObject;
class SkeletonAnimation;

// What the weapon families' setups do alike when they put their controllers on templates.
class SetupKit {
 public:
  // The template's behaviours become `fn` alone, so a setup called on every scene build does not
  // stack them.
  static void Replace(const std::string& templ, std::function<void(GameObject&)> fn);
  // A skeleton from `path` on the object, drawn with the weapons.
  static SkeletonAnimation& Skeleton(GameObject& g, const std::string& path);
};

}  // namespace bk
