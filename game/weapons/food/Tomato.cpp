/*
 * Passes a tomato piece's first body contact to BodyDispatch, then hands the piece back to the
 * pool after a short delay.
 */
#include "game/weapons/food/Tomato.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/food/ColliderActive.hpp"

namespace bk {

void Tomato::onCollisionEnter(const Contact& c) {
  GameObject* o = c.other;
  if (hits > 0 || !o || !(o->compareTag(Ulit::BodyA) || o->compareTag(Ulit::BodyN))) return;
  // Contacts can still arrive during the delay; the raised count turns them away until onEnable
  // resets it.
  ++hits;
  ImpactHit(o);
  // Pooled: its deactivation is the return, which also voids the splat's timed return.
  if (Runtime* rt = Runtime::current()) rt->pool().despawn(&gameObject(), ColliderActive::kAfterContacts);
}

void Tomato::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

bool Tomato::snapshot(nlohmann::json& out) const {
  out["hits"] = hits;
  return true;
}

}  // namespace bk
