/*
 * Takes the flying gun from its arrival through idling to firing. The skeleton event "Next"
 * unlocks it after a short wait; a press then starts the attack loop and the one-by-one reveal of
 * the barrels, drag events move it and build up time toward the next volley, and a release or an
 * open panel puts it back to idle. isActive gates presses and isMove marks firing; both are
 * cleared on enable, so a gun enabled again has to go through its arrival first.
 */
#include "game/weapons/robots/DiaBayCTL.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

void DiaBayCTL::awake() {
  if (SkeletonAnimation* s = _skeletonAnimation.get())
    s->onEvent([this](const std::string& name, const EventData&) { HandleEvent(name); });
}

void DiaBayCTL::onEnable() {
  isMove = isActive = false;
  TimeBulletInput = 0;
  volleys_ = 0;
  WeaponKit::Play(_skeletonAnimation.get(), animations, 0, false);
  barrels(false);
}

void DiaBayCTL::onDisable() {
  if (SoundManager::Ins) SoundManager::Ins->SungNhieuNongLoop(0);
}

void DiaBayCTL::HandleEvent(const std::string& name) {
  if (name == "Next") startSequence(StartIdle(0.1f));
}

Sequence DiaBayCTL::StartIdle(float times) {
  co_await Seconds(times);
  isActive = true;
  WeaponKit::Play(_skeletonAnimation.get(), animations, 1, true);
}

void DiaBayCTL::onPointerDown(const PointerEvent&) {
  if (!isActive) return;
  WeaponKit::Play(_skeletonAnimation.get(), animations, 2, true);
  isMove = true;
  // A reveal still running from an earlier press is stopped first, so two of them do not step
  // through the barrels at once.
  if (startActive) stopSequence(startActive);
  startActive = startSequence(StartActive());
  if (SoundManager::Ins) SoundManager::Ins->SungNhieuNongLoop(1);
}

Sequence DiaBayCTL::StartActive() {
  GameObject* guns = ParentGuns.get();
  if (!guns) co_return;
  Transform& t = guns->transform();
  // Barrels sit at even indices, so the step is 2; with ten children, 0, 2, 4, 6 and 8 appear
  // about 0.1 s apart.
  for (int i = 0; i < t.childCount(); i += 2) {
    if (Transform* c = t.child(i)) c->gameObject().setActive(true);
    co_await NextFrame();
    co_await Seconds(0.1f);
  }
}

void DiaBayCTL::onPointerDrag(const PointerEvent&) {
  Mouse = WeaponKit::Pointer();
  bool panel = MainUi::Ins && MainUi::Ins->IsClick;
  if (!panel && isMove) {
    WeaponKit::Follow(transform(), Mouse, MaxCurrentY, FollowSeconds);
    TimeBulletInput += Time::deltaTime();
    // The timer goes back to zero, not down by TimeBulletOut, so the excess is dropped: with 0.1 s
    // per drag event and a limit of 0.25, a volley comes on every third event.
    if (TimeBulletInput >= TimeBulletOut) {
      volley();
      TimeBulletInput = 0;
    }
  } else if (isActive) {
    // This clears isMove, so dragging on after a panel has cut in does not resume the fire; it
    // takes a new press.
    stopFiring();
  }
}

void DiaBayCTL::onPointerUp(const PointerEvent&) {
  if (isActive) stopFiring();
}

void DiaBayCTL::volley() {
  GameObject* guns = ParentGuns.get();
  CreateFix* fix = CreateFix::Ins;
  if (!guns || !fix) return;
  Transform& t = guns->transform();
  // Starting at 6 leaves out barrels 0, 2 and 4. Whether a barrel is already shown is not checked
  // here.
  for (int i = 6; i < t.childCount(); i += 2)
    if (Transform* barrel = t.child(i)) fix->CreateBulletFollowWeapon(*barrel);
  ++volleys_;
}

void DiaBayCTL::stopFiring() {
  if (startActive) stopSequence(startActive);
  startActive = {};
  WeaponKit::Play(_skeletonAnimation.get(), animations, 1, true);
  isMove = false;
  if (SoundManager::Ins) SoundManager::Ins->SungNhieuNongLoop(0);
  barrels(false);
}

void DiaBayCTL::barrels(bool shown) {
  GameObject* guns = ParentGuns.get();
  if (!guns) return;
  Transform& t = guns->transform();
  for (int i = 0; i < t.childCount(); i += 2) t.child(i)->gameObject().setActive(shown);
}

const char* DiaBayCTL::phase() const {
  if (isMove) return "firing";
  return isActive ? "idle" : "arriving";
}

bool DiaBayCTL::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["isActive"] = isActive;
  out["isMove"] = isMove;
  out["TimeBulletInput"] = TimeBulletInput;
  out["volleys"] = volleys_;
  out["bulletsAlive"] =
      CreateFix::Ins ? gameObject().scene().runtime().pool().activeCount(CreateFix::Ins->objBulletFollow) : 0;
  int shown = 0;
  if (GameObject* guns = ParentGuns.get())
    for (int i = 0; i < guns->transform().childCount(); i += 2)
      shown += guns->transform().child(i)->gameObject().activeSelf();
  out["barrelsShown"] = shown;
  return true;
}

}  // namespace bk
