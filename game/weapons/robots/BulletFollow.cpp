/*
 * Steers a homing bullet towards the torso in two stages. Enabling starts one sequence that flies
 * it frame by frame and another that ends the first stage by clearing isMove. A hit on a body part
 * deals damage, pushes the part and returns the bullet to the pool.
 */
#include "game/weapons/robots/BulletFollow.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

void BulletFollow::awake() {
  rigi_ = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

void BulletFollow::onEnable() {
  // Set before the sequences start, since Homing reads it on each pass and a reused bullet still
  // has it false.
  isMove = true;
  startSequence(Homing(Body::Ins ? &Body::Ins->gameObject() : nullptr));
  startSequence(StartMove(0.2f));
  // The one bound on a bullet's life: a miss would otherwise circle the torso for good.
  gameObject().scene().runtime().pool().despawn(&gameObject(), LifeTime);
}

Sequence BulletFollow::StartMove(float times) {
  co_await Seconds(times);
  isMove = false;
}

Sequence BulletFollow::Homing(Ref<GameObject> target) {
  ballAngle_One = Random::range(minBallisticAngle_One, maxBallisticAngle_One);
  ballAngle_Two = Random::range(minBallisticAngle_Two, maxBallisticAngle_Two);
  TimeStart = 0;
  // The last known target position, at first the bullet's own. If the target goes away, the bullet
  // keeps steering for this point.
  Vec3 last = transform().position();
  while (true) {
    GameObject* t = target.get();
    bool live = t && t->activeInHierarchy();
    if (live) last = t->transform().position();
    if (live && isMove) {
      moveForward();
      // The random value is used as a height above the target, so the first stage bends off the
      // direct line.
      turnToward(last + Vec3{0, ballAngle_One, 0}, current_One.evaluate(0.1f));
    } else {
      TimeStart = std::min(TimeStart + Time::deltaTime(), TimeCurrent);
      // The curve is read from 0 to 1 over TimeCurrent and then held at its end; a TimeCurrent of
      // zero goes straight to the end.
      turnToward(last, current_Two.evaluate(TimeCurrent > 0 ? TimeStart / TimeCurrent : 1));
      // Added after the turn on each frame, so the path keeps a constant sideways bias.
      transform().rotate({0, 0, ballAngle_Two});
      moveForward();
    }
    co_await NextFrame();
  }
}

void BulletFollow::moveForward() {
  // Flown by hand: a knock from a prop must not leave the body drifting.
  if (Rigidbody2D* rb = rigi_.get()) rb->setVelocity({});
  transform().translate({Speed * Time::deltaTime(), 0, 0});
}

void BulletFollow::turnToward(Vec3 point, float fraction) {
  targetDirection = point - transform().position();
  float now = transform().eulerAngles().z;
  float want = Mathf::atan2Deg(targetDirection.y, targetDirection.x);
  // Turns the short way round: from 350 towards 10 the difference is 20, so a fraction of 0.1
  // gives 352.
  transform().setEulerAngles({0, 0, now + Mathf::deltaAngle(now, want) * Mathf::clamp01(fraction)});
}

void BulletFollow::onCollisionEnter(const Contact& c) {
  GameObject* part = c.other;
  // The active test drops further contacts once the bullet has been put away, so one bullet hurts
  // once.
  if (!WeaponKit::IsBodyPart(part) || !gameObject().activeSelf()) return;
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
  if (SoundManager::Ins) SoundManager::Ins->ActionBulletChars();
  ImpactHit(part);
  CalculaterForce(c);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHit(transform());
  gameObject().scene().runtime().pool().despawn(&gameObject());
}

void BulletFollow::ImpactHit(GameObject* outHit) { BodyDispatch::ImpactBullet(outHit); }

void BulletFollow::CalculaterForce(const Contact& c) {
  // Not normalised: the push grows with the distance between the two centres.
  Vec3 d = c.other->transform().position() - transform().position();
  WeaponKit::Push(c.other, d.xy() * Force);
}

bool BulletFollow::snapshot(nlohmann::json& out) const {
  out["isMove"] = isMove;
  out["TimeStart"] = TimeStart;
  out["ballAngle_One"] = ballAngle_One;
  out["ballAngle_Two"] = ballAngle_Two;
  return true;
}

}  // namespace bk
