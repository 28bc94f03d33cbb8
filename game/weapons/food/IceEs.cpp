/*
 * Ends a falling scoop at its first ground trigger, leaving a splat where it stood.
 */
#include "game/weapons/food/IceEs.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void IceEs::onTriggerEnter(const Contact& c) {
  // The active check ignores further ground triggers once the scoop has been put away, so it
  // leaves one splat.
  if (!c.other || !c.other->compareTag(Ulit::Ground) || !gameObject().activeInHierarchy()) return;
  Vec3 p = transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFCucKem(p.x, p.y, p.z, id);
  if (Runtime* rt = Runtime::current()) rt->pool().despawn(&gameObject());
}

bool IceEs::snapshot(nlohmann::json& out) const {
  out["id"] = id;
  return true;
}

}  // namespace bk
