/*
 * Drops the stone and sword from above, then counts taps until the sword comes free. onEnable
 * restores the stone, the sword's pose and the colliders, then starts a tween down to landingY
 * and, beside it, a sequence of the same length for the dust. onPointerUp raises onNumberDrag,
 * from which freed() is derived, and the fourth release calls free(). onDisable clears the count
 * and kills the tweens, so the next use begins with a locked sword.
 */
#include "game/weapons/blades/GroundExcali.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
// The stone's local rest position; onEnable puts it back here because free() sends it away.
constexpr Vec3 kStoneHome{0, -6.86f, 0};
constexpr Vec3 kDust{0, -10, 0};
}  // namespace

void GroundExcali::awake() {
  body_ = gameObject().getComponent<Rigidbody2D>();
  collider2Ds = gameObject().getComponent<Collider2D>();
  if (GameObject* w = ParentWord.get()) {
    // Saved while the sword still sits in the stone, so onEnable can undo whatever swinging did to
    // the holder.
    angleKiem = w->transform().localEulerAngles();
    posKiem = w->transform().localPosition();
    blade_ = w->getComponent<Collider2D>();
    if (!rigiChild) rigiChild = w->getComponent<Rigidbody2D>();
  }
}

void GroundExcali::onEnable() {
  if (GameObject* f = ObjDien.get()) f->setActive(false);
  if (Collider2D* c = collider2Ds.get()) c->setEnabled(true);
  if (Collider2D* c = blade_.get()) c->setEnabled(false);
  if (GameObject* stone = Da.get()) {
    if (auto* sr = stone->getComponent<SpriteRenderer>()) sr->setSprite(DaNguyen);
    stone->transform().setLocalPosition(kStoneHome);
  }
  if (GameObject* w = ParentWord.get()) w->transform().setLocalPose(posKiem, angleKiem);
  drop();
  startSequence(rUN());
}

void GroundExcali::onDisable() {
  // onEnable does not touch this body; left dynamic, the sword would move on its own during the
  // next drop.
  if (Rigidbody2D* rb = rigiChild.get()) {
    rb->setVelocity({});
    rb->setBodyType(BodyType::Kinematic);
  }
  onNumberDrag = 0;
  TweenManager& tw = gameObject().scene().runtime().tweens();
  // Both the drop and the stone's flight are tweens on these transforms and could otherwise go on
  // moving them after the disable.
  tw.kill(&transform());
  if (GameObject* stone = Da.get()) tw.kill(&stone->transform());
}

void GroundExcali::drop() {
  if (Rigidbody2D* rb = body_.get()) rb->setBodyType(BodyType::Kinematic);
  Vec3 p = transform().position();
  auto life = std::weak_ptr<const bool>(lifeToken());
  gameObject()
      .scene()
      .runtime()
      .tweens()
      .move(transform(), {p.x, landingY, p.z}, kDropSeconds)
      .setEase(Ease::InQuad)
      .onComplete([this, life] {
        // The tween manager may outlive this component, so the token is tested before anything
        // reads a member. A disabled object must not turn dynamic either.
        if (life.expired() || !isActiveAndEnabled()) return;
        if (Rigidbody2D* rb = body_.get()) rb->setBodyType(BodyType::Dynamic);
        XuongDat();
      });
}

void GroundExcali::XuongDat() {
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Two();
}

Sequence GroundExcali::rUN() {
  // Matches the drop tween, so the shake and dust come together with the landing sound.
  co_await Seconds(kDropSeconds);
  if (MapRung::Ins) MapRung::Ins->Rung_O();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFexcaliber(kDust.x, kDust.y, kDust.z);
}

void GroundExcali::onCollisionEnter(const Contact& c) {
  // The body turns dynamic at landingY and falls the rest of the way, so touching the floor is a
  // second event after the shake in rUN.
  if (!c.other || !c.other->compareTag(Ulit::Ground)) return;
  if (MapRung::Ins) MapRung::Ins->Rung_O();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

void GroundExcali::onPointerUp(const PointerEvent&) {
  if (freed()) return;  // the tap area is off by then; a release already under way ends here
  ++onNumberDrag;
  if (MapRung::Ins) MapRung::Ins->Rung_O();
  startSequence(AwaitAction());
  // The count was just raised, so this holds from the fourth release on: 4 > 3. freed() turns true
  // with the same step and blocks later releases, so free() runs once per enable.
  if (onNumberDrag > kTapsToFree - 1) free();
}

Sequence GroundExcali::AwaitAction() {
  if (GameObject* f = ObjDien.get()) f->setActive(true);
  co_await Seconds(kFlashSeconds);
  if (GameObject* f = ObjDien.get()) f->setActive(false);
}

void GroundExcali::free() {
  if (Collider2D* c = collider2Ds.get()) c->setEnabled(false);
  // With its tap area gone the holder would fall through the floor; it stays where it stands.
  if (Rigidbody2D* rb = body_.get()) rb->setBodyType(BodyType::Kinematic);
  if (Collider2D* c = blade_.get()) c->setEnabled(true);
  if (Rigidbody2D* rb = rigiChild.get()) {
    // Must come before the force, which a kinematic body would ignore. With MouseUp at (0, 1) the
    // force is (0, 500).
    rb->setBodyType(BodyType::Dynamic);
    rb->addForce(MouseUp * 500.f, ForceMode::Force);
  }
  if (GameObject* stone = Da.get()) {
    if (auto* sr = stone->getComponent<SpriteRenderer>()) sr->setSprite(DaNut);
    // A target point, not an offset from where the stone is: an unrotated stone heads for (-80, 0,
    // 0).
    Vec3 away = stone->transform().right() * -80.f;
    gameObject().scene().runtime().tweens().move(stone->transform(), away, 0.5f);
  }
}

bool GroundExcali::snapshot(nlohmann::json& out) const {
  out["onNumberDrag"] = onNumberDrag;
  // free() makes body_ kinematic again, so freed() has to be tested first or a freed sword would
  // read as falling.
  out["phase"] = freed() ? "freed" : (body_ && body_->bodyType() == BodyType::Kinematic) ? "falling" : "stuck";
  out["flash"] = ObjDien && ObjDien->activeSelf();
  return true;
}

}  // namespace bk
