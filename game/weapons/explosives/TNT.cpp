/*
 * Burns a fuse animation and ends it in one blast. The component's enabled state is the switch:
 * onEnable plays the fuse, whose event reaches ActionBomb through the handler added in awake, and
 * ActionBomb runs the effects and the blast before returning the charge to the pool. onDisable
 * then puts back the sprite and scale that awake recorded.
 */
#include "game/weapons/explosives/TNT.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/feedback/CameraShake.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void TNT::awake() {
  DamageData = DataDamage::Load(index_Level);
  if (!animator) animator = gameObject().getComponent<FrameAnimator>();
  // Added in awake and not in onEnable, since a pooled charge is enabled again and a second
  // handler would run the blast twice.
  if (FrameAnimator* a = animator.get()) a->addEventHandler(kBlastEvent, [this] { ActionBomb(); });
  if (auto* sr = gameObject().getComponent<SpriteRenderer>()) look_ = sr->sprite;
  // Recorded before the fuse plays, because its frames change both sprite and scale; taken later,
  // a swollen size would become the resting one.
  restScale_ = transform().localScale();
}

void TNT::onEnable() {
  isKinhVo = true;
  ActionKickHoat();
}

void TNT::ActionKickHoat() {
  FrameAnimator* a = animator.get();
  // Without an animator there is no event at the end of the fuse, so the charge does not go off by
  // itself.
  if (!a) return;
  a->setEnabled(true);
  a->play(kState);
}

void TNT::onDisable() {
  // The fuse frames and the last swell stay on the charge otherwise: one from the pool must lie
  // there unlit and at its size.
  if (FrameAnimator* a = animator.get()) {
    a->stop();
    a->setEnabled(false);
  }
  if (auto* sr = gameObject().getComponent<SpriteRenderer>(); sr && look_) sr->sprite = look_;
  transform().setLocalScale(restScale_);
}

void TNT::ActionBomb() {
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFTNT(transform());
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
  if (CameraShake::Ins) CameraShake::Ins->ShakeBoomClum(0.05f, 0.8f);
  Vec3 at = transform().position();
  blast_.Explode(at, radio, Force, DamageData.damage, RadialBlast::Parts::Hurt, [&](const RadialBlast::Hit& h) {
    // Switching the controller off here does not cut the blast short: the loop in RadialBlast goes
    // on to the remaining colliders.
    if (h.body) {
      setEnabled(false);
      if (FrameAnimator* a = animator.get()) a->setEnabled(false);
    }
    if (h.index == 0 && isKinhVo) {
      RadialBlast::brokenScreen(at);
      isKinhVo = false;
    }
    // The mark is made at the blast centre, once for each ground collider found, and is parented
    // to that ground so it moves along with it.
    if (h.object->tag() == Ulit::Ground && CreateEffect::Ins)
      if (GameObject* mark = CreateEffect::Ins->CFFBlack(at.x, at.y, at.z))
        mark->transform().setParent(&h.object->transform(), true);
  });
  AchievmentS();
  RadialBlast::unmute();
  GameObject& g = gameObject();
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

bool TNT::snapshot(nlohmann::json& out) const {
  FrameAnimator* a = animator.get();
  out["armed"] = true;
  out["isKinhVo"] = isKinhVo;
  out["fuse"] = a ? a->stateTime() : 0.f;
  return true;
}

}  // namespace bk
