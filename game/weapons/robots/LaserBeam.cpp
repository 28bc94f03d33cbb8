/*
 * Works out one frame of a laser: it casts a ray, fits the drawn line to the result and deals
 * damage in timed steps. It keeps no state of its own, so the caller must pass the same TimeNo
 * every frame for the steps to build up.
 */
#include "game/weapons/robots/LaserBeam.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/character/CollisionParen.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

LaserBeam::Shot LaserBeam::Fire(LineRenderer& line, Transform& endPoint, const Aim& aim, float& TimeNo) {
  Shot shot;
  Transform& beam = line.transform();
  Vec3 origin = beam.position();
  Vec3 dir = beam.right() * (aim.backwards ? -1.f : 1.f);
  if (line.positionCount() != 2) line.setPositionCount(2);
  line.setPosition(0, {0, 0, 0});
  PhysicsWorld* world = PhysicsWorld::current();
  RaycastHit2D hit = world ? world->raycast(origin.xy(), dir.xy(), Length, aim.layerMask) : RaycastHit2D{};
  if (!hit) {
    line.setPosition(1, {aim.backwards ? -Length : Length, 0, 0});
    return shot;
  }
  // Time builds up on whatever the ray meets, not just on body parts, and a miss leaves it as it
  // was.
  TimeNo += Time::deltaTime();
  GameObject* obj = &hit.collider->gameObject();
  shot.object = obj;
  // The beam ends where it is stopped, on a part or on anything else in its mask.
  endPoint.setPosition({hit.point.x, hit.point.y, origin.z});
  // The end point is placed in world space and read back in local space, which is the beam's own
  // space because it is the beam's child.
  line.setPosition(1, endPoint.localPosition());
  if (!obj->getComponent<CollisionParen>()) {
    shot.found = Found::Other;
    return shot;
  }
  shot.found = Found::BodyPart;
  // With frames of 0.125 s the count reads 0.125, 0.25, 0.375, so the third frame deals the step.
  if (TimeNo <= StepSeconds) return shot;
  // The vector is not normalised, so the push grows with distance.
  Vec3 away = obj->transform().position() - aim.machine;
  WeaponKit::Push(obj, away.xy() * aim.pushFactor);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(aim.damage);
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFLaZe(hit.point.x, hit.point.y);
  WeaponKit::Burn(obj);
  TimeNo = 0;
  shot.damageStep = true;
  return shot;
}

}  // namespace bk
