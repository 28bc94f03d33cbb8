/*
 * Pointer events and bolt contacts set a few flags, and update turns them into events on two Ulit
 * lists. While the pressed cloud's bolt touches the character, and during the after-shock,
 * ListChaRandom fires each frame. ListNoHit fires when the after-shock runs out, or at once if the
 * cloud is disabled mid-shock. Lifting the finger, opening a panel during a drag and moving the
 * bolt off the body all hand over from isAttack to isThemMayGiay.
 */
#include "game/weapons/electric/MayDenSet.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
bool bodyPart(const GameObject* g) { return g && (g->tag() == Ulit::BodyA || g->tag() == Ulit::BodyN); }
bool panelOpen() { return MainUi::Ins && MainUi::Ins->IsClick; }
}  // namespace

void MayDenSet::onEnable() {
  isActive = false;
  isAttack = false;
  isThemMayGiay = false;
  TimeDelay = 0;
  bolt(false);
}

void MayDenSet::onDisable() {
  // Put away mid-thunder (the recycle bin): its loops and the shocked look end with it.
  bool shocking = isAttack || isThemMayGiay;
  // Cleared only after shocking is read, because these flags are the sole record that a shock was
  // running.
  isActive = isAttack = isThemMayGiay = false;
  if (SoundManager::Ins) {
    SoundManager::Ins->ActionDamMaySamSet(0);
    if (shocking) SoundManager::Ins->Electricutes(0);
  }
  if (shocking) AddNODienDat();
}

void MayDenSet::bolt(bool on) {
  if (Collider2D* c = colli.get()) c->setEnabled(on);
  if (GameObject* b = SetDamMay.get()) b->setActive(on);
}

// The null test matters when colli is empty: a contact without a collider would otherwise equal it
// and count as the bolt.
bool MayDenSet::fromBolt(const Contact& c) const { return c.collider && c.collider == colli.get(); }

void MayDenSet::onPointerDown(const PointerEvent&) {
  if (panelOpen()) return;
  isActive = true;
  bolt(true);
}

void MayDenSet::onPointerDrag(const PointerEvent&) {
  if (panelOpen()) {
    release();
    return;
  }
  if (SoundManager::Ins) SoundManager::Ins->ActionDamMaySamSet(1);
  Vec3 w = Input::pointerWorld();
  Mouse = {w.x, w.y, 0};
  // A 2 s linear slide started anew every drag frame: each frame covers dt / 2 of the gap.
  Vec3 p = transform().position();
  // At 60 frames a second k is about 0.0083, so a gap of 6 units closes by 0.05 in one frame. The
  // cap at 1 keeps a frame longer than 2 s from overshooting the finger.
  float k = std::min(1.f, Time::deltaTime() / kFollowSeconds);
  transform().setPosition({p.x + (Mouse.x - p.x) * k, p.y, p.z});
}

void MayDenSet::onPointerUp(const PointerEvent&) { release(); }

void MayDenSet::release() {
  if (SoundManager::Ins) SoundManager::Ins->ActionDamMaySamSet(0);
  isActive = false;
  TimeDelay = 0;
  if (isAttack) {
    if (SoundManager::Ins) SoundManager::Ins->Electricutes(0);
    isAttack = false;
    isThemMayGiay = true;
  }
  // Comes after isAttack is cleared, so if switching the collider off reports an exit,
  // onTriggerExit finds nothing left to do.
  bolt(false);
}

void MayDenSet::onTriggerStay(const Contact& c) {
  if (!fromBolt(c) || !bodyPart(c.other)) return;
  isAttack = true;
  if (SoundManager::Ins) SoundManager::Ins->Electricutes(1);
}

void MayDenSet::onTriggerExit(const Contact& c) {
  if (!fromBolt(c) || !bodyPart(c.other) || !isAttack) return;
  if (SoundManager::Ins) SoundManager::Ins->Electricutes(0);
  isAttack = false;
  isThemMayGiay = true;
}

void MayDenSet::update() {
  if (isAttack && isActive) AddDienDat();
  if (isThemMayGiay) ThemMayGiay();
}

void MayDenSet::ThemMayGiay() {
  TimeDelay += Time::deltaTime();
  if (TimeDelay < kAfterShock) {
    AddDienDat();
    return;
  }
  AddNODienDat();
  isThemMayGiay = false;
}

void MayDenSet::AddDienDat() { Ulit::ListChaRandom.fire(); }

void MayDenSet::AddNODienDat() { Ulit::ListNoHit.fire(); }

bool MayDenSet::snapshot(nlohmann::json& out) const {
  // The first match wins: a cloud still held after its bolt left the body reads "afterShock", not
  // "pressed".
  out["phase"] = isAttack ? "touching" : isThemMayGiay ? "afterShock" : isActive ? "pressed" : "hanging";
  out["TimeDelay"] = TimeDelay;
  return true;
}

}  // namespace bk
