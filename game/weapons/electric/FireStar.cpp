/*
 * Launches a fragment with a random velocity each time it is enabled and lets the tag of what it
 * strikes decide the outcome. Ground and body parts end it with a despawn, after an effect where
 * one can be made, while a CharacAni contact only costs a little health.
 */
#include "game/weapons/electric/FireStar.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/services/API.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void FireStar::awake() { rigi = gameObject().getComponent<Rigidbody2D>(); }

void FireStar::onEnable() {
  // With the factor at 0.8, sideways speed falls between -8 and 8 and upward speed between 1.6 and
  // 8.
  if (Rigidbody2D* rb = rigi.get())
    rb->setVelocity(Vec2{Random::range(-10.f, 10.f), Random::range(2.f, 10.f)} * AddForce);
}

void FireStar::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  // A fragment may touch two things in one step; once the first contact has put it away, the
  // second is ignored.
  if (!other || !gameObject().activeSelf()) return;
  const std::string& tag = other->tag();
  ObjectPool& pool = gameObject().scene().runtime().pool();
  if (tag == Ulit::Ground || tag == Ulit::DiffenGround) {
    Vec3 p = transform().position();
    if (CreateEffect::Ins) CreateEffect::Ins->CFFCauLua(p.x, p.y, p.z);
    pool.despawn(&gameObject());
  } else if (tag == Ulit::BodyN || tag == Ulit::BodyA) {
    // In testGame mode no fire is left, but the fragment is still despawned.
    if (!(API::Instance && API::Instance->testGame) && CreateEffect::Ins)
      if (GameObject* fire = CreateEffect::Ins->CFFFire_Circle()) {
        // As a child at the part's origin, the fire moves along with the part.
        fire->transform().setParent(&other->transform(), false);
        fire->transform().setLocalPosition({0, 0, 0});
        ObjFire = fire;
      }
    pool.despawn(&gameObject());
  } else if (tag == Ulit::CharacAni && HpBodyCTL::takeDame) {
    HpBodyCTL::takeDame(0.1f);
  }
}

bool FireStar::snapshot(nlohmann::json& out) const {
  Vec2 v = rigi ? rigi->velocity() : Vec2{};
  out["velocity"] = {v.x, v.y};
  GameObject* fire = ObjFire.get();
  // The fire is reported only while it is active and still attached to something.
  out["leftFireOn"] = fire && fire->activeSelf() && fire->transform().parent()
                          ? nlohmann::json(fire->transform().parent()->gameObject().name())
                          : nlohmann::json(nullptr);
  return true;
}

}  // namespace bk
