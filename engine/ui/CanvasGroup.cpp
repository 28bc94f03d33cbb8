#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace bk {

namespace {
// Every group that exists. The interface asks these chains for every control every frame, and
// groups are few, so testing each group's branch beats looking through every ancestor's components.
std::vector<const CanvasGroup*>& groups() {
  static std::vector<const CanvasGroup*> g;
  return g;
}
}  // namespace

CanvasGroup::CanvasGroup() { groups().push_back(this); }

CanvasGroup::~CanvasGroup() { std::erase(groups(), this); }

float CanvasGroup::chainAlpha(const GameObject& g) {
  float a = 1;
  for (const CanvasGroup* cg : groups())
    if (cg->enabled() && g.transform().isChildOf(&cg->transform())) a *= cg->alpha;
  return a;
}

bool CanvasGroup::chainInteractable(const GameObject& g) {
  for (const CanvasGroup* cg : groups())
    if (cg->enabled() && !cg->interactable && g.transform().isChildOf(&cg->transform())) return false;
  return true;
}

}  // namespace bk
