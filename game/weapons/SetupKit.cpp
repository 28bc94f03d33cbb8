#include "game/weapons/SetupKit.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/TemplateCatalog.hpp"

namespace bk {

void SetupKit::Replace(const std::string& templ, std::function<void(GameObject&)> fn) {
  TemplateCatalog::removeBehaviours(templ);
  TemplateCatalog::addBehaviour(templ, std::move(fn));
}

SkeletonAnimation& SetupKit::Skeleton(GameObject& g, const std::string& path) {
  auto& s = g.addComponent<SkeletonAnimation>();
  s.setSkeleton(path);
  s.setSortingLayerName("Weapons");
  return s;
}

}  // namespace bk
