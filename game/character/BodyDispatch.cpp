/*
 * Routes a weapon hit to the controller of the struck body part. The four impact methods share
 * Find for the choice and differ only in which virtual reaction they call on the result.
 */
#include "game/character/BodyDispatch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "game/character/Body.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/RotationBody.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
bool onLayer(const GameObject* g, std::string_view a, std::string_view b) {
  int l = g->layer();
  return l == PhysicsLayers::id(a) || l == PhysicsLayers::id(b);
}
}  // namespace

// The layer decides for good: a hand or foot without its own controller gives null and does not
// fall back to RotationBody.
CollisionParen* BodyDispatch::Find(GameObject* hit, bool withFeet) {
  if (!hit) return nullptr;
  if (Body* b = hit->getComponent<Body>()) return b;
  if (onLayer(hit, Ulit::HandLeft, Ulit::HandRight)) return hit->getComponent<HandRotationBody>();
  if (onLayer(hit, Ulit::FootLeft, Ulit::FootRight)) return withFeet ? hit->getComponent<LegRotationBody>() : nullptr;
  return hit->getComponent<RotationBody>();
}

// True means a controller was found, not that a wound appeared: the reaction may still decline by
// chance or because its slots are full.
bool BodyDispatch::Impact(GameObject* hit) {
  CollisionParen* c = Find(hit);
  if (c) c->Impact(&c->gameObject());
  return c != nullptr;
}

bool BodyDispatch::ImpactBullet(GameObject* hit) {
  CollisionParen* c = Find(hit);
  if (c) c->ImpactBullet(&c->gameObject());
  return c != nullptr;
}

bool BodyDispatch::ImpactExplosion(GameObject* hit) {
  CollisionParen* c = Find(hit);
  if (c) c->ImpactExplosion(&c->gameObject());
  return c != nullptr;
}

bool BodyDispatch::ImpactChem(GameObject* hit, bool withFeet) {
  CollisionParen* c = Find(hit, withFeet);
  if (c) c->ImpactChem(&c->gameObject());
  return c != nullptr;
}

}  // namespace bk
