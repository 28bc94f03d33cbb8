#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace bk {

float CanvasGroup::chainAlpha(const GameObject& g) {
  float a = 1;
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && cg->enabled()) a *= cg->alpha;
  return a;
}

bool CanvasGroup::chainInteractable(const GameObject& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && cg->enabled() && !cg->interactable)
        return false;
  return true;
}

}  // namespace bk
