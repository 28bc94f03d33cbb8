/*
 * Stateless helpers that weapon behaviours call for dragging, facing, pushing, burning and
 * animating. Movement goes through the scene's TweenManager, with the transform as the key by
 * which Follow and FollowX drop the earlier tween before starting the next. The torso, the effects
 * spawner and the damage hook are reached through globals, and a helper that finds its own unset
 * does nothing.
 */
#include "game/weapons/WeaponKit.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Contact.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/services/API.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

Vec3 WeaponKit::Pointer() {
  Vec3 w = Input::pointerWorld();
  return {w.x, w.y, 0};
}

void WeaponKit::Follow(Transform& t, Vec3 pointer, float maxY, float seconds, Ease ease) {
  // A pointer exactly at maxY still moves the object along x only. FollowX drops a running full
  // move, so y stays where that move had got to.
  if (pointer.y <= maxY) {
    FollowX(t, pointer.x, seconds, ease);
    return;
  }
  TweenManager& tw = t.gameObject().scene().runtime().tweens();
  tw.kill(&t);
  tw.move(t, {pointer.x, pointer.y, 0}, seconds).setEase(ease);
}

void WeaponKit::FollowX(Transform& t, float x, float seconds, Ease ease) {
  TweenManager& tw = t.gameObject().scene().runtime().tweens();
  tw.kill(&t);
  tw.moveX(t, x, seconds).setEase(ease);
}

void WeaponKit::FaceTorso(Transform& t) {
  Body* torso = Body::Ins;
  if (!torso) return;
  // Equal x counts as left and gives 180.
  bool right = t.position().x > torso->transform().position().x;
  t.setEulerAngles({0, right ? 0.f : 180.f, 0});
}

bool WeaponKit::IsBodyPart(const GameObject* g) { return g && (g->tag() == Ulit::BodyN || g->tag() == Ulit::BodyA); }

void WeaponKit::Push(GameObject* part, Vec2 force) {
  if (!part) return;
  if (auto* rb = part->getComponent<Rigidbody2D>()) rb->addForce(force, ForceMode::Force);
}

void WeaponKit::Burn(GameObject* part) {
  // A missing API instance does not hold the effect back; one in test mode does.
  if (!part || !CreateEffect::Ins || (API::Instance && API::Instance->testGame)) return;
  if (GameObject* fire = CreateEffect::Ins->CFFFire_Circle()) {
    fire->transform().setParent(&part->transform(), false);
    fire->transform().setLocalPosition({0, 0, 0});
  }
}

void WeaponKit::Play(SkeletonAnimation* s, const std::vector<std::string>& animations, int index, bool loop) {
  if (s && index >= 0 && index < static_cast<int>(animations.size())) s->setAnimation(0, animations[index], loop);
}

void WeaponKit::BrushAnimatedFigure(const Contact& c) {
  if (c.other && c.other->tag() == Ulit::CharacAni && HpBodyCTL::takeDame) HpBodyCTL::takeDame(0.1f);
}

}  // namespace bk
