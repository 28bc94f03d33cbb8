#include "game/weapons/food/FoodBlast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/character/HpBodyCTL.hpp"

namespace bk {

int FoodBlast::Push(Vec2 centre, float radius, float force, float damage, bool blood) {
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return 0;
  // Room for a burst among a few hundred pieces of corn, so even a crowded one takes no memory.
  if (scratch_.capacity() < 512) scratch_.reserve(512);
  world->overlapCircleAll(centre, radius, scratch_);
  int hurt = 0;
  for (Collider2D* c : scratch_) {
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb) continue;
    Vec2 p = rb->position();
    rb->addForce((p - centre) * force, ForceMode::Force);
    GameObject& g = rb->gameObject();
    if (!g.getComponent<CollisionParen>()) continue;
    ++hurt;
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(damage);
    if (blood && HpBodyCTL::bloodEff) HpBodyCTL::bloodEff(g.transform().position());
  }
  scratch_.clear();
  return hurt;
}

}  // namespace bk
