/*
 * Each time it is enabled, the star picks an aim point on the far side and gets its velocity once;
 * physics carries it from there. Check marks a star that has not hit yet: the first ground or body
 * contact clears it, spawns the debris and schedules the return to the pool. Contacts with other
 * tags leave the star live.
 */
#include "game/weapons/electric/ShootingStat.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void ShootingStat::awake() {
  rb2d = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

void ShootingStat::onEnable() {
  Check = true;
  Vec3 p = transform().position();
  float y = Body::Ins ? Body::Ins->transform().position().y : p.y;
  // A star at (8, 12) with the character at height -2 aims at (-12, -2), so Dirrect is (-20, -14).
  // A star at x = 0 goes right, and without a Body it flies level at its own height.
  Pos = {p.x > 0 ? p.x - kCross : p.x + kCross, y, 0};
  Dirrect = {Pos.x - p.x, Pos.y - p.y};
  transform().setUp({Dirrect.x, Dirrect.y, 0});
  if (Rigidbody2D* rb = rb2d.get()) {
    // A pooled star can still carry spin from its last flight.
    rb->setAngularVelocity(0);
    // Dirrect is not normalized, so a more distant aim point gives a faster star. At Speed 1,
    // gravity aside, it would arrive after one second from any distance.
    rb->setVelocity(Dirrect * Speed);
  }
}

void ShootingStat::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

void ShootingStat::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  // The star stays in the scene for kGone seconds after its hit, and Check keeps further contacts
  // in that time from shattering it or hurting again.
  if (!other || !Check) return;
  const std::string& tag = other->tag();
  if (tag == Ulit::Ground) {
    if (CameraShake::Ins) CameraShake::Ins->ShakeBoomClum(0.1f, 0.8f);
    shatter();
    Check = false;
    gone();
    return;
  }
  if (tag == Ulit::BodyA || tag == Ulit::BodyN) {
    if (CameraShake::Ins) CameraShake::Ins->ShakeBoomClum(0.1f, 0.8f);
    ImpactHit(other);
    shatter();
    gone();
    Check = false;
    if (SoundManager::Ins) SoundManager::Ins->ActionSaoRoiChars();
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  }
}

void ShootingStat::shatter() {
  Vec3 p = transform().position();
  ObjectPool& pool = gameObject().scene().runtime().pool();
  if (CreateFix* f = CreateFix::Ins) {
    // Going through a table of makers gives each kind of shard its own random offset, up to 0.2
    // sideways and 0.1 up or down.
    GameObject* (CreateFix::*shards[])(float, float, float) = {
        &CreateFix::CreateManhVo_One, &CreateFix::CreateManhVo_Two, &CreateFix::CreateManhVo_Three};
    for (auto make : shards) {
      GameObject* s = (f->*make)(p.x + Random::range(-0.2f, 0.2f), p.y + Random::range(-0.1f, 0.1f), p.z);
      // Shards have no behaviour of their own: they lie a while and go back to the pool.
      if (s) pool.despawn(s, kShardSeconds);
    }
    for (int i = 0; i < 3; ++i) f->CreateFireNho(p.x, p.y + 0.15f, p.z);
  }
  if (CreateEffect::Ins) CreateEffect::Ins->CFFDaVo(p.x, p.y, p.z);
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
}

void ShootingStat::gone() { gameObject().scene().runtime().pool().despawn(&gameObject(), kGone); }

bool ShootingStat::snapshot(nlohmann::json& out) const {
  out["Check"] = Check;
  out["aim"] = {Pos.x, Pos.y};
  return true;
}

}  // namespace bk
