/*
 * Runs a draggable beam weapon entirely from pointer, collision and animation callbacks. Drag
 * events add up bulletCheck, which picks the stage: lid sound, charge sound, then fire() on every
 * event past the last threshold. endDrag() is the shared way out for a lifted finger and for a
 * panel taking the pointer, and it switches off what fire() switched on. The body is kinematic
 * while dragged and dynamic otherwise.
 */
#include "game/weapons/robots/ToiletCTl.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/WeaponKit.hpp"
#include "game/weapons/robots/LaserBeam.hpp"

namespace bk {

namespace {
// Stages in seconds of drag: at 0.1 the lid sounds, at 0.6 the charge, at 0.75 the beam burns. A
// single frame that leaps over a window skips its sound.
constexpr float kLidUntil = 0.12f, kChargeFrom = 0.5f, kFireFrom = 0.7f;
}

void ToiletCTl::awake() {
  if (!rigi) rigi = gameObject().getComponent<Rigidbody2D>();
  // Subscribed here and not in onEnable(), so enabling again adds no second handler. The handler
  // keeps a raw this, so the component has to outlive the subscription.
  if (SkeletonAnimation* s = skeletonGit.get())
    s->onEvent([this](const std::string& name, const EventData&) {
      if (name == "XuongDat") XuongDat();
    });
}

void ToiletCTl::onEnable() {
  // lidPlayed_ and chargePlayed_ need no reset here: with bulletCheck at 0 the first drag event
  // clears them.
  SetActive(line, false);
  SetActive(ObjEff, false);
  checks = true;
  bulletCheck = TimeNo = 0;
  dragging_ = landed_ = false;
  steps_ = otherHits_ = 0;
  if (Rigidbody2D* rb = rigi.get()) rb->setBodyType(BodyType::Dynamic);
}

void ToiletCTl::onDisable() {
  // Disabling in the middle of a drag does not pass through endDrag(), so the laser loop is ended
  // here as well.
  if (SoundManager::Ins) SoundManager::Ins->LoopsLaser(0);
}

void ToiletCTl::onPointerDown(const PointerEvent&) {
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, bulletCheck == 0 ? "Open_2" : "atk", false);
}

void ToiletCTl::onPointerDrag(const PointerEvent&) {
  // While a panel holds the pointer every drag event lands here and keeps bulletCheck at 0, so the
  // charge starts over once the panel closes.
  if (MainUi::Ins && MainUi::Ins->IsClick) {
    endDrag();
    return;
  }
  dragging_ = true;
  Vec3 p = WeaponKit::Pointer();
  // MaxCurrentY is the lowest height allowed: at -5.5, a finger at -8 holds the weapon at -5.5.
  if (p.y < MaxCurrentY) p.y = MaxCurrentY;
  transform().setPosition(p);
  if (Rigidbody2D* rb = rigi.get()) {
    // Kinematic and without velocity, the body does not pull against the position set from the
    // finger.
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({});
  }
  if (bulletCheck == 0) lidPlayed_ = chargePlayed_ = false;
  bulletCheck += Time::deltaTime();
  SoundManager* s = SoundManager::Ins;
  // Each sound once per drag: replayed every frame of its window, a one-shot piles up on itself.
  if (bulletCheck < kLidUntil && !lidPlayed_) {
    lidPlayed_ = true;
    if (s) s->MoLapToiLet();
  }
  if (bulletCheck > kChargeFrom && bulletCheck < kFireFrom && !chargePlayed_) {
    chargePlayed_ = true;
    if (s) s->StartsLaser();
  }
  if (bulletCheck > kFireFrom) fire();
  WeaponKit::FaceTorso(transform());
}

void ToiletCTl::fire() {
  if (SoundManager::Ins) SoundManager::Ins->LoopsLaser(1);
  SetActive(ObjEff, true);
  LineRenderer* l = line.get();
  GameObject* end = ObjEndPoint.get();
  if (l && end) {
    l->gameObject().setActive(true);
    LaserBeam::Aim aim{layerMask, true, LaserDamage, transform().position(), checks ? FirstPush : LaterPush};
    LaserBeam::Shot shot = LaserBeam::Fire(*l, end->transform(), aim, TimeNo);
    // The strong first push is used up only by a real damage step; frames between steps leave
    // checks as it is.
    if (shot.damageStep) {
      checks = false;
      ++steps_;
    }
    if (shot.found == LaserBeam::Found::Other) {
      // Anything in the beam's mask that is not a part (the animated figure) burns every frame.
      if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(LaserDamage);
      ++otherHits_;
    }
  }
  if (MapRung::Ins) MapRung::Ins->Rung_S();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

void ToiletCTl::onPointerUp(const PointerEvent&) { endDrag(); }

void ToiletCTl::endDrag() {
  // This also runs after a tap that never became a drag. The dragging_ test below then keeps a
  // weapon that rests on the floor from being reported as falling.
  if (MapRung::Ins) MapRung::Ins->Idle();
  if (SoundManager::Ins) SoundManager::Ins->LoopsLaser(0);
  bulletCheck = 0;
  checks = true;
  if (dragging_) landed_ = false;  // let go in the air: it falls until the floor
  dragging_ = false;
  if (Rigidbody2D* rb = rigi.get()) rb->setBodyType(BodyType::Dynamic);
  SetActive(ObjEff, false);
  SetActive(line, false);
}

void ToiletCTl::onCollisionEnter(const Contact& c) {
  if (!c.other || c.other->tag() != Ulit::Ground) return;
  landed_ = true;
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, "Open", false);
  if (MapRung::Ins) MapRung::Ins->Rung_O();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

void ToiletCTl::onTriggerEnter(const Contact& c) { WeaponKit::BrushAnimatedFigure(c); }

void ToiletCTl::XuongDat() {
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Two();
}

const char* ToiletCTl::phase() const {
  // dragging_ is asked first because landed_ keeps its old value during a drag. Exactly 0.7 s
  // still counts as charging, matching the strict test before fire().
  if (dragging_) return bulletCheck > kFireFrom ? "firing" : "charging";
  return landed_ ? "resting" : "falling";
}

bool ToiletCTl::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["bulletCheck"] = bulletCheck;
  out["TimeNo"] = TimeNo;
  out["checks"] = checks;
  out["damageSteps"] = steps_;
  out["otherHits"] = otherHits_;
  return true;
}

}  // namespace bk
