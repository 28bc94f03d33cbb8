/*
 * Changes a projectile's physics state as it lands, sticks and leaves. Stick() first calls
 * Ground() to stop the body, then embeds it and parents it to the part. Remove() undoes the
 * trigger and kinematic state after a wait, fades the sprite over several frames and despawns the
 * object. Hurt() stands apart and touches only the character's health and sounds.
 */
#include "game/weapons/blades/StickKit.hpp"

#include <algorithm>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"

namespace bk {

void StickKit::Stick(GameObject& self, Rigidbody2D* rb, Collider2D* col, GameObject* part) {
  // Done before the null check, so even without a part the projectile ends up still and a trigger.
  Ground(rb, col);
  if (!part) return;
  // The step that reported the hit already pushed the two apart; set a little way in, the
  // projectile overlaps the part, so the part keeps hearing it and can shake it loose.
  Vec3 p = self.transform().position(), c = part->transform().position();
  Vec2 in = (c - p).xy();
  float d = in.length();
  if (d > 1e-4f) {
    // With d = 0.5 it moves 0.4 of the way, which is 0.2 units; with d = 0.1 the minimum gives the
    // whole way, so it never passes the part's middle. The test above avoids dividing by zero.
    Vec2 step = in * (std::min(kEmbed, d) / d);
    self.transform().setPosition({p.x + step.x, p.y + step.y, p.z});
  }
  self.transform().setParent(&part->transform(), true);
}

void StickKit::Hurt(float damage, bool voice) {
  if (voice) {
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
    if (SoundManager::Ins) SoundManager::Ins->ActionLanh_Chars();
  }
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(damage);
}

void StickKit::Ground(Rigidbody2D* rb, Collider2D* col) {
  if (rb) {
    rb->setVelocity({});
    rb->setAngularVelocity(0);
    rb->setBodyType(BodyType::Kinematic);
  }
  if (col) col->setTrigger(true);
}

Sequence StickKit::Remove(Component& owner, Ref<Rigidbody2D> rb, Ref<Collider2D> col, Ref<SpriteRenderer> sprite,
                          bool& stuck, float wait, bool fromPart) {
  co_await Seconds(wait);
  // The references are looked up again after each wait, since their targets may have gone
  // meanwhile.
  if (Collider2D* c = col.get()) c->setTrigger(false);
  if (Rigidbody2D* b = rb.get()) b->setBodyType(BodyType::Dynamic);
  if (!fromPart)
    if (SpriteRenderer* s = sprite.get()) s->color = Color::white();
  for (float a = kFadeSeconds; a > 0; a -= Time::deltaTime()) {
    if (SpriteRenderer* s = sprite.get()) s->color = Color::white().withAlpha(a);
    co_await NextFrame{};
  }
  GameObject& g = owner.gameObject();
  if (fromPart) {
    if (g.transform().parent()) g.transform().setParent(nullptr, true);
    if (Rigidbody2D* b = rb.get()) b->setBodyType(BodyType::Kinematic);
    // This writes to the caller's own flag, so that flag must outlive the sequence.
    stuck = false;
  }
  g.scene().runtime().pool().despawn(&g);
}

}  // namespace bk
