/*
 * Flips a prop between two animations when it is pressed. numberClick remembers which side it is
 * on, and onPointerDown() changes it and plays the matching state. Events in the animation can
 * then lead on to "Idle" or "Duoi" through the handlers that awake() registers.
 */
#include "game/weapons/creatures/Chong.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

void Chong::awake() {
  // An animator assigned beforehand is kept; otherwise the one on this object is used.
  if (!animator) animator = gameObject().getComponent<FrameAnimator>();
  if (FrameAnimator* a = animator.get()) {
    a->addEventHandler("Idle", [this] { AniIdle(); });
    a->addEventHandler("Duoi", [this] { AniDuoi(); });
  }
}

void Chong::update() {
  Mouse = WeaponKit::Pointer();
  PhysicsWorld* world = PhysicsWorld::current();
  hIT = world ? world->overlapPoint(Mouse.xy()) : nullptr;
}

void Chong::onPointerDown(const PointerEvent& e) {
  // Probed again where the finger lands: the frame's probe ran before the finger moved here.
  if (PhysicsWorld* world = PhysicsWorld::current()) hIT = world->overlapPoint(e.world);
  // A press with no collider under it, or one on the excluded layer, leaves the state as it was.
  if (!hIT || hIT->gameObject().layer() == kNoToggleLayer) return;
  // From 0 the first press sets 1 and plays "appear"; the second sets 0 and plays "Close".
  if (numberClick == 1) {
    numberClick = 0;
    AniClose();
  } else {
    numberClick = 1;
    AniApear();
  }
}

void Chong::AniApear() {
  if (FrameAnimator* a = animator.get()) a->play("appear");
}
void Chong::AniClose() {
  if (FrameAnimator* a = animator.get()) a->play("Close");
}
void Chong::AniIdle() {
  if (FrameAnimator* a = animator.get()) a->play("Idle");
}
void Chong::AniDuoi() {
  if (FrameAnimator* a = animator.get()) a->play("Duoi");
}

bool Chong::snapshot(nlohmann::json& out) const {
  out["numberClick"] = numberClick;
  const FrameAnimator* a = animator.get();
  out["state"] = a ? a->currentState() : "";
  return true;
}

}  // namespace bk
