/*
 * Runs a whirlwind that the player drags sideways through body parts. isHold gates both halves: it
 * turns on one second after enabling, and until then drags and contacts do nothing. After that,
 * drags move it along x, and each trigger-stay contact with a body part pushes, hurts and tilts
 * that part.
 */
#include "game/weapons/fighters/HurricaneCTL.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/hud/MainUi.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

void HurricaneCTL::awake() { DamageData = DataDamage::Load(index_Level); }

void HurricaneCTL::onEnable() {
  hits_ = 0;
  startSequence(ActionStacks());
}

void HurricaneCTL::onDisable() { isHold = false; }

Sequence HurricaneCTL::ActionStacks() {
  co_await Seconds(1);
  isHold = true;
}

void HurricaneCTL::onPointerDrag(const PointerEvent&) {
  if (!isHold || (MainUi::Ins && MainUi::Ins->IsClick)) return;
  Mouse = WeaponKit::Pointer();
  WeaponKit::FollowX(transform(), Mouse.x, 2, Ease::Linear);
}

void HurricaneCTL::onTriggerStay(const Contact& c) {
  // This repeats while the overlap lasts, so the damage adds up with contact time and is not dealt
  // once per part.
  if (!isHold || !WeaponKit::IsBodyPart(c.other)) return;
  CalculaterForce(c);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  c.other->transform().setEulerAngles({0, 0, Random::range(-70.f, 70.f)});
  ++hits_;
}

void HurricaneCTL::onTriggerEnter(const Contact& c) { WeaponKit::BrushAnimatedFigure(c); }

void HurricaneCTL::CalculaterForce(const Contact& c) {
  // The upward share is large and Force is negative by default, so parts are lifted: an offset of
  // (2, 0) with r (10, 60) and Force -0.35 gives a push of (2.8, 21).
  Vec2 r{Random::range(-30.f, 30.f), Random::range(50.f, 100.f)};
  Vec3 d = c.other->transform().position() - transform().position();
  WeaponKit::Push(c.other, (d.xy() - r) * Force);
}

bool HurricaneCTL::snapshot(nlohmann::json& out) const {
  out["isHold"] = isHold;
  out["hits"] = hits_;
  out["damage"] = DamageData.damage;
  return true;
}

}  // namespace bk
