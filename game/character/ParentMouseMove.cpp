/*
 * Hangs a blade from the pointer on two springs and turns its hits on body parts into damage,
 * effects and sound. A press sets `check`, switches the springs on and may raise the drag;
 * `update` keeps the anchors on the pointer, limits the speed and lets go when the pointer lifts
 * or a panel takes over. Collisions read `check` to tell a held cut from a fast free one. Each
 * release goes through `letGo`, which gives the body its saved drag back.
 */
#include "game/character/ParentMouseMove.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/DataDamage.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

bool bodyPart(const GameObject* g) { return g && (g->tag() == Ulit::BodyN || g->tag() == Ulit::BodyA); }

}  // namespace

void ParentMouseMove::awake() {
  if (!rigi) rigi = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level).damage;
}

void ParentMouseMove::onEnable() {
  letGo();
  // `letGo` leaves the third spring alone, so this second call is what switches it off.
  springs(false, true);
}

void ParentMouseMove::springs(bool on, bool third) {
  for (Ref<SpringJoint2D>* s : {&springJoint_One, &springJoint_Two})
    if (SpringJoint2D* j = s->get()) j->setEnabled(on);
  if (third)
    if (SpringJoint2D* j = springJoint_Three.get()) j->setEnabled(on);
}

void ParentMouseMove::anchors() {
  Vec3 w = Input::pointerWorld();
  MousePos = {w.x, w.y, 0};
  // Only the anchor is limited, not `MousePos`: a pointer at y = -9 anchors the springs at -7 by
  // default.
  Vec2 a{MousePos.x, std::max(MousePos.y, MaxCurrentY)};
  for (Ref<SpringJoint2D>* s : {&springJoint_One, &springJoint_Two})
    if (SpringJoint2D* j = s->get()) j->setConnectedAnchor(a);
}

void ParentMouseMove::update() {
  anchors();
  // The finger that holds it may have lifted anywhere, not only over the blade.
  if (check && !Input::pointerHeld()) letGo();
  Rigidbody2D* rb = rigi.get();
  if (check && rb) {
    Vec2 v = rb->velocity();
    // Each axis is limited separately, so with a limit of 30 a diagonal swing can still reach
    // about 42.
    rb->setVelocity({Mathf::clamp(v.x, Min, Max), Mathf::clamp(v.y, Min, Max)});
    bool fast = v.length() > SwishSpeed;
    // Sounds only on the step from slow to fast. The blade must drop to `SwishSpeed` or below, or
    // be let go, before it can swish again.
    if (fast && !swishing_ && SoundManager::Ins) SoundManager::Ins->ActionWeaponBay(1);
    swishing_ = fast;
  }
  // `IsClick` makes this run once per panel; `Hold` clears it for the next grab.
  if (MainUi::Ins && MainUi::Ins->IsClick && !IsClick) {
    letGo();
    springs(false, true);
    IsClick = true;
  }
}

void ParentMouseMove::Hold() {
  check = true;
  anchors();
  springs(true, false);
  IsClick = false;
  // A second `Hold` without a release finds `ownDrag_` set and skips this. Saving again would
  // store the held drag as the blade's own, and `letGo` would then restore the wrong value.
  if (Rigidbody2D* rb = rigi.get(); rb && ownDrag_ < 0) {
    ownDrag_ = rb->drag();
    // The larger value wins, so a `HeldDrag` of 0 changes nothing.
    rb->setDrag(std::max(ownDrag_, HeldDrag));
  }
}

void ParentMouseMove::letGo() {
  check = false;
  swishing_ = false;
  springs(false, false);
  if (Rigidbody2D* rb = rigi.get(); rb && ownDrag_ >= 0) rb->setDrag(ownDrag_);
  // Reset to -1 even when the body is gone, so the next grab saves a fresh value.
  ownDrag_ = -1;
}

void ParentMouseMove::onPointerDown(const PointerEvent&) { Hold(); }

void ParentMouseMove::onPointerDrag(const PointerEvent&) { anchors(); }

void ParentMouseMove::onPointerUp(const PointerEvent&) { letGo(); }

void ParentMouseMove::cut(GameObject& part, float vibrateMs) {
  ++cuts;
  if (CreateEffect::Ins) CreateEffect::Ins->CFFSword(part.transform());
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData);
  BodyDispatch::ImpactChem(&part, false);  // a swung blade cuts no feet
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(static_cast<int>(vibrateMs));
}

void ParentMouseMove::onCollisionEnter(const Contact& c) {
  if (!bodyPart(c.other)) return;
  Rigidbody2D* rb = rigi.get();
  // A held blade cuts at any speed. With `boolDamage` off it does nothing, since the other branch
  // needs it to be let go.
  if (check && boolDamage) {
    if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
    if (SoundManager::Ins) SoundManager::Ins->ActionLanh_Chars();
    cut(*c.other, 50);
    if (MapRung::Ins) {
      MapRung::Ins->RungStore_Map_Three();
      startSequence(ShakeBack());
    }
  } else if (!check && boolStore && rb &&
             (std::fabs(rb->velocity().y) > FastSpeed || std::fabs(c.relativeVelocity.y) > FastSpeed)) {
    // The contact may already have slowed it; the speed it met the part with counts too.
    cut(*c.other, 20);
  }
}

Sequence ParentMouseMove::ShakeBack() {
  // Gives the map shake 0.2 s before it is put back to idle; the instance is looked up again
  // because it may have gone during the wait.
  co_await Seconds(0.2f);
  if (MapRung::Ins) MapRung::Ins->Idle();
}

void ParentMouseMove::onTriggerEnter(const Contact& c) {
  // Applies whether or not the blade is held, and at any speed.
  if (c.other && c.other->tag() == Ulit::CharacAni && HpBodyCTL::takeDame) HpBodyCTL::takeDame(FigureDamage);
}

bool ParentMouseMove::snapshot(nlohmann::json& out) const {
  out["check"] = check;
  out["IsClick"] = IsClick;
  out["cuts"] = cuts;
  return true;
}

}  // namespace bk
