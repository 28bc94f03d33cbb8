/*
 * Runs a robot that arrives, then blasts for as long as it is pressed. StartAnimation sets
 * isActive when the arrival is over, and the pointer handlers do nothing before that. A press
 * turns on the trigger, the effect and the sound at once, but the parts inside are harmed only
 * when StartAudio raises isHold a second later. Both a release and a click on the main UI end the
 * blast through quiet, which undoes all that the press set up.
 */
#include "game/weapons/fighters/RobotLoa.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

void RobotLoa::awake() { DamageData = DataDamage::Load(index_Level); }

void RobotLoa::onEnable() {
  isActive = isHold = pressed_ = false;
  hits_ = 0;
  if (Collider2D* c = Collider.get()) c->setEnabled(false);
  SetActive(ObjEffect, false);
  WeaponKit::Play(skeletonAnimation.get(), animations, 0, false);
  startSequence(StartAnimation());
}

void RobotLoa::onDisable() {
  if (SoundManager::Ins) SoundManager::Ins->RobotLoaLoop(0);
}

// The robot becomes usable 0.8 s after it is enabled: 0.6 s to the landing effects, then 0.2 s
// more.
Sequence RobotLoa::StartAnimation() {
  co_await Seconds(0.6f);
  if (MapRung::Ins) MapRung::Ins->Rung_O();
  Vec3 p = transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFexcaliber(p.x, p.y, p.z);
  co_await Seconds(0.2f);
  isActive = true;
  WeaponKit::Play(skeletonAnimation.get(), animations, 2, true);
}

Sequence RobotLoa::StartAudio() {
  co_await Seconds(1);
  isHold = true;
}

void RobotLoa::onPointerDown(const PointerEvent&) {
  // A press made during the arrival is dropped, not remembered, so the finger must press again
  // afterwards.
  if (!isActive || (MainUi::Ins && MainUi::Ins->IsClick)) return;
  pressed_ = true;
  // An old countdown must not serve a new press: one begun at 0 s would raise isHold at 1 s even
  // if the current press came at 0.5 s.
  if (startAudio) stopSequence(startAudio);
  startAudio = startSequence(StartAudio());
  if (SoundManager::Ins) SoundManager::Ins->RobotLoaLoop(1);
  if (Collider2D* c = Collider.get()) c->setEnabled(true);
  WeaponKit::Play(skeletonAnimation.get(), animations, 1, true);
  SetActive(ObjEffect, true);
}

void RobotLoa::onPointerDrag(const PointerEvent&) {
  if (MainUi::Ins && MainUi::Ins->IsClick) {
    // After this, further dragging still moves the robot, but only a new press starts the blast
    // again.
    if (isActive) quiet();
    return;
  }
  if (!isActive) return;
  Mouse = WeaponKit::Pointer();
  WeaponKit::FollowX(transform(), Mouse.x, 2, Ease::Linear);
}

void RobotLoa::onPointerUp(const PointerEvent&) {
  if (!isActive) return;
  quiet();
}

void RobotLoa::quiet() {
  isHold = pressed_ = false;
  if (SoundManager::Ins) SoundManager::Ins->RobotLoaLoop(0);
  // A release within the first second must cancel the countdown, or isHold would go up with no
  // finger down.
  if (startAudio) stopSequence(startAudio);
  startAudio = {};
  if (Collider2D* c = Collider.get()) c->setEnabled(false);
  WeaponKit::Play(skeletonAnimation.get(), animations, 2, true);
  SetActive(ObjEffect, false);
}

void RobotLoa::onTriggerStay(const Contact& c) {
  // The trigger is already on while charging, so isHold is what holds back the harm during that
  // first second.
  if (!isHold || !WeaponKit::IsBodyPart(c.other)) return;
  CalculaterForce(c);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  // Sets the angle outright rather than adding to it, so the part jerks to a new tilt within 70
  // degrees of upright on each step.
  c.other->transform().setEulerAngles({0, 0, Random::range(-70.f, 70.f)});
  ++hits_;
}

void RobotLoa::onTriggerEnter(const Contact& c) { WeaponKit::BrushAnimatedFigure(c); }

// The random jolt usually outweighs the offset, so parts are thrown about rather than simply away.
// An offset of (1, 2) with a jolt of (20, -100) gives (21, -98), times 0.4 a push of (8.4, -39.2).
void RobotLoa::CalculaterForce(const Contact& c) {
  Vec3 d = c.other->transform().position() - transform().position();
  Vec2 jolt{static_cast<float>(Random::range(-50, 50)), static_cast<float>(Random::range(-150, 150))};
  WeaponKit::Push(c.other, (d.xy() + jolt) * Force);
}

const char* RobotLoa::phase() const {
  if (!isActive) return "arriving";
  // isHold comes before pressed_, since both are true once the blast has begun.
  if (isHold) return "blasting";
  return pressed_ ? "charging" : "idle";
}

bool RobotLoa::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["isActive"] = isActive;
  out["isHold"] = isHold;
  out["hits"] = hits_;
  out["damage"] = DamageData.damage;
  return true;
}

}  // namespace bk
