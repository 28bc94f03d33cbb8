/*
 * Moves an arrow through its life with three flags: BulletBan while it sits on the bow,
 * checkGround once it has stuck in a body part, and isRoiRa once a part has shaken it off. LongBow
 * clears BulletBan on release; from then on a contact with a body part or the ground goes to
 * StickKit and starts a timed removal. onEnable resets all three flags.
 */
#include "game/weapons/blades/ArrowBow.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/blades/StickKit.hpp"

namespace bk {

void ArrowBow::awake() {
  rigi = gameObject().getComponent<Rigidbody2D>();
  Coli = gameObject().getComponent<Collider2D>();
  spriteRenderer = gameObject().getComponent<SpriteRenderer>();
  DamageData = DataDamage::Load(index_Level);
}

void ArrowBow::onEnable() {
  Rigidbody2D* rb = rigi.get();
  // Every way an arrow leaves ends with a solid collider; one handed out again starts solid too.
  if (Collider2D* c = Coli.get()) c->setTrigger(false);
  // An arrow that is enabled under a parent drops its old velocity here; without a parent it keeps
  // it.
  if (transform().parent() && rb) rb->setVelocity({});
  BulletBan = true;
  if (rb) rb->setBodyType(BodyType::Kinematic);
  isRoiRa = false;
  checkGround = false;
}

void ArrowBow::onDisable() {
  // onEnable does not restore Colors, so it is reset here with the sprite; otherwise the next fade
  // would start from the leftover alpha.
  Colors = Color::white();
  if (SpriteRenderer* s = spriteRenderer.get()) s->color = Color::white();
}

void ArrowBow::update() {
  if (!isRoiRa) return;
  if (SpriteRenderer* s = spriteRenderer.get()) s->color = Colors;
  // Lowered after the copy to the sprite, so the first frame still shows the old alpha. From 1,
  // zero is reached after 200 frames.
  Colors.a -= kShakenFadePerFrame;
}

void ArrowBow::ImpactHit(GameObject* outHit) { BodyDispatch::Impact(outHit); }

void ArrowBow::onCollisionEnter(const Contact& c) {
  GameObject* other = c.other;
  if (!other) return;
  const std::string& tag = other->tag();
  // checkGround lets just the first part take damage and count toward the achievement.
  if ((tag == Ulit::BodyA || tag == Ulit::BodyN) && !checkGround && !BulletBan) {
    StickKit::Stick(gameObject(), rigi.get(), Coli.get(), other);
    ImpactHit(other);
    StickKit::Hurt(DamageData.damage, true);
    checkGround = true;
    int n = SaveData::GetTypeAchievment_Six();
    // The hit that raises the count from 99 to 100 shows ObjTich; later hits write nothing.
    if (tag == Ulit::BodyA && n < kAchievementGoal) {
      SaveData::SetTypeAchievment_Six(n + 1);
      if (n + 1 == kAchievementGoal && MainUi::Ins && MainUi::Ins->ObjTich) MainUi::Ins->ObjTich->setActive(true);
    }
    startSequence(ActionPlayer(kStuckSeconds));
  }
  if ((tag == Ulit::DiffenGround || tag == Ulit::Ground) && !checkGround && !BulletBan) {
    StickKit::Ground(rigi.get(), Coli.get());
    startSequence(ActionCheckGround(kGroundSeconds));
  }
}

Sequence ArrowBow::ActionCheckGround(float time) {
  return StickKit::Remove(*this, rigi, Coli, spriteRenderer, checkGround, time, false);
}

Sequence ArrowBow::ActionPlayer(float t) {
  return StickKit::Remove(*this, rigi, Coli, spriteRenderer, checkGround, t, true);
}

bool ArrowBow::snapshot(nlohmann::json& out) const {
  Transform* p = transform().parent();
  // An arrow on the string has a parent too, the bow's holder, so checkGround must confirm that
  // the parent is a body part.
  out["stuckTo"] = checkGround && p ? nlohmann::json(p->gameObject().name()) : nlohmann::json(nullptr);
  out["onString"] = BulletBan;
  out["checkGround"] = checkGround;
  out["isRoiRa"] = isRoiRa;
  out["alpha"] = Colors.a;
  return true;
}

}  // namespace bk
