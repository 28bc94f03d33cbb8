/*
 * Drives a shell from launch to burst. onEnable gives it its speed, the first contact with the
 * character uses up the direct hit, and each collision starts an AwaitOn countdown that ends in
 * ActionBomb. The burst pushes and hurts through FoodBlast, then hands the shell back to the pool,
 * so onEnable has to restore the state for the next flight.
 */
#include "game/weapons/food/BulletDuaHau.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/food/FoodBlast.hpp"

namespace bk {

void BulletDuaHau::awake() {
  rigi = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

void BulletDuaHau::onEnable() {
  Vec3 right = transform().right();
  // The direction is read once, here, so the shell must be turned before it is enabled. Turned 90
  // degrees with Speed 22, it leaves at (0, 22).
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity(right.xy() * Speed);
  dames = true;
  lastBurstParts = 0;
}

void BulletDuaHau::onCollisionEnter(const Contact& c) {
  GameObject* o = c.other;
  if (o && dames && (o->compareTag(Ulit::BodyA) || o->compareTag(Ulit::BodyN))) {
    ImpactHit(o);
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
    // Only a contact with the character spends the direct hit; a shell that strikes a wall first
    // can still hurt a part afterwards.
    dames = false;
  } else if (o && dames && o->compareTag(Ulit::CharacAni)) {
    // Touching the animated figure costs just 0.1 but also spends the direct hit.
    if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
    dames = false;
  }
  // Every bounce starts a countdown; the first one to end bursts the shell and ends the others.
  startSequence(AwaitOn());
}

void BulletDuaHau::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

Sequence BulletDuaHau::AwaitOn() {
  co_await Seconds(1);
  Transform& t = transform();
  if (CreateEffect::Ins) {
    CreateEffect::Ins->CFFDuaHau(t);
    CreateEffect::Ins->CFFRocket(t);
  }
  if (SoundManager::Ins) SoundManager::Ins->ActionBulletDuaHau(1);
  ActionBomb();
}

void BulletDuaHau::ActionBomb() {
  // The burst needs the shell's position, so it comes before the return to the pool. Damage is
  // dealt per part found, on top of any direct hit.
  lastBurstParts = FoodBlast::Push(transform().position().xy(), radio, Force, DamageData.damage, true);
  OnDestroyObj();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

void BulletDuaHau::OnDestroyObj() {
  if (Rigidbody2D* rb = rigi.get()) rb->setVelocity({0, 0});
  Runtime* rt = Runtime::current();
  // An inactive shell has already gone back, and must not be despawned twice.
  if (rt && gameObject().activeInHierarchy()) rt->pool().despawn(&gameObject());
}

bool BulletDuaHau::snapshot(nlohmann::json& out) const {
  out["dames"] = dames;
  out["Speed"] = Speed;
  out["radio"] = radio;
  out["lastBurstParts"] = lastBurstParts;
  return true;
}

}  // namespace bk
