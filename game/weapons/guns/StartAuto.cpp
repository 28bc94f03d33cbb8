/*
 * Flies a meteor in a straight line from where it is enabled to a point picked near the torso's
 * height, then ends it on its first hit with ground or body. Enabling arms it through Check and
 * sets its velocity; a burst disarms it, and it goes back to the pool to be armed again on the
 * next enable.
 */
#include "game/weapons/guns/StartAuto.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void StartAuto::awake() {
  rb2d = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

void StartAuto::onEnable() {
  Check = true;
  aim();
}

void StartAuto::aim() {
  Vec3 own = transform().position();
  int a = Random::range(-20, 20);
  // With no body in the scene it aims 10 units below itself.
  float torsoY = Body::Ins ? Body::Ins->transform().position().y : own.y - 10;
  Pos = {own.x + static_cast<float>(a), torsoY, 0};
  // Not normalised, so distance sets the pace: a point 10 units straight below gives (0, -10), a
  // turn of -180 degrees and, at Speed 1, 10 units per second.
  Dirrect = {Pos.x - own.x, Pos.y - own.y};
  // Up along the flight: the angle of the direction less a quarter turn.
  transform().setEulerAngles({0, 0, Mathf::atan2Deg(Dirrect.y, Dirrect.x) - 90.f});
  if (Rigidbody2D* rb = rb2d.get()) rb->setVelocity(Dirrect * Speed);
}

void StartAuto::burst() {
  Vec3 p = transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFboom(transform());
  if (CreateFix::Ins)
    for (int i = 0; i < 3; ++i) CreateFix::Ins->CreateFireNho(p.x, p.y + 0.15f, 0);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFDaVo(p.x, p.y, p.z);
  // Disarms the meteor, so a further contact cannot burst or hurt a second time.
  Check = false;
}

void StartAuto::putAway() {
  if (gameObject().activeSelf()) gameObject().scene().runtime().pool().despawn(&gameObject());
}

void StartAuto::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  if (!other || !Check) return;
  const std::string& tag = other->tag();
  if (tag == Ulit::Ground) {
    burst();
    putAway();
  } else if (tag == Ulit::BodyA || tag == Ulit::BodyN) {
    BodyDispatch::Impact(other);
    burst();
    if (SoundManager::Ins) SoundManager::Ins->ActionSaoRoiChars();
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    putAway();
  }
}

// A flat 0.1, independent of the level's damage and of Check; the meteor flies on.
void StartAuto::onTriggerEnter(const Contact& c) {
  if (c.other && c.other->tag() == Ulit::CharacAni && HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
}

}  // namespace bk
