#include "game/weapons/guns/Bullet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void Bullet::awake() {
  rigi = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

void Bullet::onEnable() { fresh_ = true; }

void Bullet::update() {
  Vec3 right = transform().right();
  if (fresh_) {
    // A muzzle on a mirrored gun hands over a flipped pose; keep only the flight direction so
    // the body's own angle agrees with it.
    fresh_ = false;
    transform().setEulerAngles({0, 0, Mathf::atan2Deg(right.y, right.x)});
  }
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity(right.xy() * Speed);
  // Nothing up there stops a shot into the sky; it comes back to the pool instead of flying on.
  Vec3 p = transform().position();
  if (p.x * p.x + p.y * p.y > kFieldRadius * kFieldRadius) putAway();
}

void Bullet::putAway() {
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity({});
  if (gameObject().activeSelf()) gameObject().scene().runtime().pool().despawn(&gameObject());
}

void Bullet::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  if (!other || !gameObject().activeSelf()) return;
  const std::string& tag = other->tag();
  if (tag == Ulit::BodyA || tag == Ulit::BodyN) {
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
    if (SoundManager::Ins) SoundManager::Ins->ActionBulletChars();
    BodyDispatch::ImpactBullet(other);
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    if (HpBodyCTL::bloodEff) HpBodyCTL::bloodEff(other->transform().position());
    if (CreateEffect::Ins) CreateEffect::Ins->CFFHit(transform());
    putAway();
    return;
  }
  // Bullets cross each other: a burst would otherwise eat itself.
  if (tag == "Bullet") return;
  Vec3 at = transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHit(transform());
  if (tag == Ulit::Ground && CreateEffect::Ins) {
    int marks = static_cast<int>(CreateEffect::Ins->ObjBulletLoGround.size());
    int k = marks > 0 ? Random::range(0, marks) : 0;
    if (GameObject* mark = CreateEffect::Ins->CFFBulletGround(at.x, at.y, at.z, k))
      mark->transform().setParent(&other->transform(), true);
  }
  putAway();
}

void Bullet::onTriggerEnter(const Contact& c) {
  if (c.other && c.other->tag() == Ulit::CharacAni && HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
}

}  // namespace bk
