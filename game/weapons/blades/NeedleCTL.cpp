/*
 * Throws a dart at the torso as soon as it is enabled and lets contacts decide how it ends. In a
 * body part it sticks, deals damage and plays an effect; on the ground it goes to
 * StickKit::Ground; both start a timed StickKit::Remove. BulletBan makes it ignore contacts for
 * the first kBanSeconds, and checkGround blocks further hits once it has stuck.
 */
#include "game/weapons/blades/NeedleCTL.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/Body.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/blades/StickKit.hpp"

namespace bk {

void NeedleCTL::awake() {
  rb2d = gameObject().getComponent<Rigidbody2D>();
  coli = gameObject().getComponent<Collider2D>();
  // The syringe is drawn on a child turned to lie along the dart's up axis.
  sprite = gameObject().getComponentInChildren<SpriteRenderer>(true);
  DamageData = DataDamage::Load(index_Level);
}

void NeedleCTL::onEnable() {
  checkGround = false;
  BulletBan = true;
  if (Collider2D* c = coli.get()) c->setTrigger(false);
  if (SoundManager::Ins) SoundManager::Ins->ActionArrow(1);
  Vec3 p = transform().position();
  // Without a Body the target is the dart's own position, so Dirrect is zero and the dart starts
  // with no speed.
  Vec3 torso = Body::Ins ? Body::Ins->transform().position() : p;
  // Not normalised: its length scales the launch speed, and its direction is the heading that
  // update holds.
  Dirrect = {torso.x - p.x, torso.y - p.y};
  if (Rigidbody2D* rb = rb2d.get()) {
    // A dart that last dropped off a part went back kinematic; a thrown one flies and falls.
    rb->setBodyType(BodyType::Dynamic);
    rb->setAngularVelocity(0);
    rb->setVelocity(Dirrect * Speed);
  }
  startSequence(BulletSpeed());
}

void NeedleCTL::onDisable() {
  if (SpriteRenderer* s = sprite.get()) s->color = Color::white();
}

Sequence NeedleCTL::BulletSpeed() {
  // Contacts during this wait are dropped, not kept for later.
  co_await Seconds(kBanSeconds);
  BulletBan = false;
}

void NeedleCTL::update() {
  // A dart with a parent has to turn with the part it sticks in, and an offset shorter than 0.0001
  // (squared, 1e-8) gives no usable heading.
  if (transform().parent() || Dirrect.sqrLength() < 1e-8f) return;
  // The dart keeps pointing along its launch direction, not along its current velocity, so it does
  // not tip over as it falls.
  transform().setUp({Dirrect.x, Dirrect.y, 0});
}

void NeedleCTL::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

void NeedleCTL::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  if (!other) return;
  const std::string& tag = other->tag();
  if ((tag == Ulit::BodyA || tag == Ulit::BodyN) && !checkGround && !BulletBan) {
    StickKit::Stick(gameObject(), rb2d.get(), coli.get(), other);
    ImpactHit(other);
    StickKit::Hurt(DamageData.damage, true);
    checkGround = true;
    // The effect appears at the part's own position, not at the point of contact.
    Vec3 at = other->transform().position();
    if (CreateEffect::Ins) CreateEffect::Ins->CFFKimTiem(at.x, at.y);
    startSequence(ActionPlayer(kStuckSeconds));
  }
  if ((tag == Ulit::DiffenGround || tag == Ulit::Ground) && !checkGround && !BulletBan) {
    StickKit::Ground(rb2d.get(), coli.get());
    startSequence(ActionCheckGround(kGroundSeconds));
  }
}

Sequence NeedleCTL::ActionCheckGround(float time) {
  // The last argument is false after a ground contact and true, in ActionPlayer, after a hit on a
  // body part.
  return StickKit::Remove(*this, rb2d, coli, sprite, checkGround, time, false);
}

Sequence NeedleCTL::ActionPlayer(float t) { return StickKit::Remove(*this, rb2d, coli, sprite, checkGround, t, true); }

bool NeedleCTL::snapshot(nlohmann::json& out) const {
  Transform* p = transform().parent();
  // A parent alone counts as stuck here, as it does in update; the arrow needs checkGround as well
  // because the bow is its parent before the shot.
  out["stuckTo"] = p ? nlohmann::json(p->gameObject().name()) : nlohmann::json(nullptr);
  out["checkGround"] = checkGround;
  out["BulletBan"] = BulletBan;
  return true;
}

}  // namespace bk
