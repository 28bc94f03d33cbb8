#pragma once
#include "engine/core/Component.hpp"

namespace bk {

class GameObject;

// Base of the six body-part controllers. The hit reactions, wounds and electrified look are
// virtual operations that the part controllers fill in; the base does nothing.
class CollisionParen : public Component {
 public:
  virtual void Impact(GameObject* /*other*/) {}
  virtual void ImpactBullet(GameObject* /*other*/) {}
  virtual void ImpactExplosion(GameObject* /*other*/) {}
  virtual void ImpactChem(GameObject* /*other*/) {}
  virtual void ActionSpriteDienGiat() {}
  virtual void ActionNoHitDienGiat() {}
  const char* typeName() const override { return "CollisionParen"; }
};

}  // namespace bk
