/*
 * Runs a weapon that starts as a lamp and becomes a punching genie. Pointer releases count the
 * rubs and shake the lamp until StartAnimation sets isActive; from then on a drag moves the genie
 * and raises isMove, and a release lowers it. The physics callback onTriggerStay acts only while
 * isMove is up: it pushes and hurts the touched part and lets ImpactHit decide whether a punch
 * lands as well. Six flags, one per kind of part, gate those punches: ImpactHit lowers them and
 * rearm raises them again.
 */
#include "game/weapons/fighters/LampGodCTL.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/RotationBody.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"
#include "game/weapons/WeaponKit.hpp"

namespace bk {

namespace {
constexpr float kPunchPause = 0.1f;
constexpr int kRubsBeforeGenie = 3;
}  // namespace

void LampGodCTL::awake() {
  // A body that was already assigned is kept; the lookup only fills an empty reference.
  if (!rigi) rigi = gameObject().getComponent<Rigidbody2D>();
  DamageData = DataDamage::Load(index_Level);
}

// Puts back the lamp state, since the fields still hold the values of the last use. The part flags
// start lowered and go up only once the genie is out.
void LampGodCTL::onEnable() {
  onNumberDrag = 0;
  isActive = isMove = appearing_ = false;
  punches_ = hits_ = 0;
  isHead = isBody = isHand_Left = isHand_Right = isFoot_Left = isFoot_Right = false;
  if (Collider2D* c = Colliders.get()) c->setEnabled(false);
  // Back in its lamp it rests again.
  if (Rigidbody2D* rb = rigi.get()) rb->setBodyType(BodyType::Kinematic);
  WeaponKit::Play(skeletonAnimation.get(), animations, 0, true);
}

// The genie can be disabled in the middle of a drag, before stopPunching has sent this 0 to end
// the punching sound.
void LampGodCTL::onDisable() {
  if (SoundManager::Ins) SoundManager::Ins->ThanDenAmandaDam(0);
}

void LampGodCTL::onPointerUp(const PointerEvent&) {
  ++onNumberDrag;
  if (!isActive) {
    startSequence(StartRotation());
    if (MapRung::Ins) MapRung::Ins->Rung_O();
    if (SoundManager::Ins) SoundManager::Ins->ThanDenStart();
  } else {
    stopPunching();
  }
  // With the limit at 3, the count reaches 4 on the fourth release and passes. isActive is still
  // false during the one-second appearance, so appearing_ is what keeps a fifth release from
  // starting a second one.
  if (onNumberDrag > kRubsBeforeGenie && !isActive && !appearing_) {
    if (Collider2D* c = Colliders.get()) c->setEnabled(true);
    // The body was kinematic while the lamp rested; it becomes dynamic before the appearance
    // starts, not after it.
    if (Rigidbody2D* rb = rigi.get()) rb->setBodyType(BodyType::Dynamic);
    startSequence(StartAnimation());
  }
}

Sequence LampGodCTL::StartRotation() {
  GameObject* lamp = ObjChildDen.get();
  if (!lamp) co_return;
  double end = Time::time() + 0.5;
  // Picks a new tilt each frame for half a second, measured on the game clock.
  while (Time::time() < end) {
    lamp->transform().setLocalEulerAngles({0, 0, static_cast<float>(Random::range(-8, 8))});
    co_await NextFrame();
  }
  // The last random tilt would otherwise stay on the lamp.
  lamp->transform().setLocalEulerAngles({0, 0, 0});
}

Sequence LampGodCTL::StartAnimation() {
  appearing_ = true;
  WeaponKit::Play(skeletonAnimation.get(), animations, 3, false);
  co_await Seconds(1);
  appearing_ = false;
  // Drags are ignored until this is set, so the appearance clip plays for its second without being
  // replaced by the punching one.
  isActive = true;
  isHead = isBody = isHand_Left = isHand_Right = isFoot_Left = isFoot_Right = true;
  WeaponKit::Play(skeletonAnimation.get(), animations, 2, true);
}

void LampGodCTL::onPointerDrag(const PointerEvent&) {
  // While the main UI reports a click, the drag must not move the genie, and punching that is
  // already under way is ended.
  if (MainUi::Ins && MainUi::Ins->IsClick) {
    if (isActive) stopPunching();
    return;
  }
  if (!isActive) return;
  // Drag events arrive in a stream, so the clip is set only when it differs; restarting it each
  // time would freeze it near its first frame.
  if (SkeletonAnimation* s = skeletonAnimation.get(); s && animations.size() > 1)
    s->setAnimationIfChanged(animations[1], true);
  Mouse = WeaponKit::Pointer();
  WeaponKit::Follow(transform(), Mouse, MaxCurrentY, 2);
  if (SoundManager::Ins) SoundManager::Ins->ThanDenAmandaDam(1);
  isMove = true;
  WeaponKit::FaceTorso(transform());
}

void LampGodCTL::stopPunching() {
  WeaponKit::Play(skeletonAnimation.get(), animations, 2, true);
  if (SoundManager::Ins) SoundManager::Ins->ThanDenAmandaDam(0);
  isMove = false;
}

// The push and the damage apply on each call, whatever ImpactHit returns. With physics steps of
// 0.02 s, for example, a part is hurt about five times for each punch it takes.
void LampGodCTL::onTriggerStay(const Contact& c) {
  if (!isMove || !WeaponKit::IsBodyPart(c.other)) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionKeoTay_Chars();
  CalculaterForce(c);
  ImpactHit(c.other);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(DamageData.damage);
  ++hits_;
}

void LampGodCTL::onTriggerEnter(const Contact& c) { WeaponKit::BrushAnimatedFigure(c); }

// The push grows with distance and points away from the genie: a part 0.5 to the right and 1 above
// gets (15, 30) with Force 30.
void LampGodCTL::CalculaterForce(const Contact& c) {
  Vec3 d = c.other->transform().position() - transform().position();
  WeaponKit::Push(c.other, d.xy() * Force);
}

// Finds which kind of part was touched and punches it if that kind's flag is up. A lowered flag
// makes its branch fail, so the search goes on through the later ones and normally ends in false.
// Hands and feet are told apart by layer, the torso and the head by their components.
bool LampGodCTL::ImpactHit(GameObject* outHit) {
  if (!outHit) return false;
  int layer = outHit->layer();
  auto on = [&](std::string_view name) { return layer == PhysicsLayers::id(name); };
  if (Body* b = outHit->getComponent<Body>(); b && isBody) {
    b->Impact(outHit);
    isBody = false;
    startSequence(StartEff_Body());
  } else if (on(Ulit::HandLeft) && isHand_Left) {
    if (auto* h = outHit->getComponent<HandRotationBody>()) h->Impact(outHit);
    // The flag drops even if the part has no reaction component, so the punch still counts and
    // still has its pause.
    isHand_Left = false;
    startSequence(StartEff_Hand_L());
  } else if (on(Ulit::HandRight) && isHand_Right) {
    if (auto* h = outHit->getComponent<HandRotationBody>()) h->Impact(outHit);
    isHand_Right = false;
    startSequence(StartEff_Hand_R());
  } else if (on(Ulit::FootLeft) && isFoot_Left) {
    if (auto* l = outHit->getComponent<LegRotationBody>()) l->Impact(outHit);
    isFoot_Left = false;
    startSequence(StartEff_Foot_L());
  } else if (on(Ulit::FootRight) && isFoot_Right) {
    if (auto* l = outHit->getComponent<LegRotationBody>()) l->Impact(outHit);
    isFoot_Right = false;
    startSequence(StartEff_Foot_R());
  } else if (RotationBody* r = outHit->getComponent<RotationBody>(); r && isHead) {
    r->Impact(outHit);
    isHead = false;
    startSequence(StartEff_Head());
  } else {
    return false;
  }
  punched(outHit);
  return true;
}

void LampGodCTL::punched(GameObject* part) {
  Vec3 p = part->transform().position();
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHitMouse(p.x, p.y, p.z);
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  ++punches_;
}

// Takes a pointer to the flag member, so one coroutine serves all six parts and each has its own
// pause.
Sequence LampGodCTL::rearm(bool LampGodCTL::*flag) {
  co_await Seconds(kPunchPause);
  this->*flag = true;
}

Sequence LampGodCTL::StartEff_Head() { return rearm(&LampGodCTL::isHead); }
Sequence LampGodCTL::StartEff_Body() { return rearm(&LampGodCTL::isBody); }
Sequence LampGodCTL::StartEff_Hand_L() { return rearm(&LampGodCTL::isHand_Left); }
Sequence LampGodCTL::StartEff_Hand_R() { return rearm(&LampGodCTL::isHand_Right); }
Sequence LampGodCTL::StartEff_Foot_L() { return rearm(&LampGodCTL::isFoot_Left); }
Sequence LampGodCTL::StartEff_Foot_R() { return rearm(&LampGodCTL::isFoot_Right); }

const char* LampGodCTL::phase() const {
  // Must be tested before isActive, which is still false during the appearance and would give
  // "lamp".
  if (appearing_) return "appearing";
  if (!isActive) return "lamp";
  return isMove ? "punching" : "idle";
}

bool LampGodCTL::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["onNumberDrag"] = onNumberDrag;
  out["isActive"] = isActive;
  out["isMove"] = isMove;
  out["punches"] = punches_;
  out["hits"] = hits_;
  return true;
}

}  // namespace bk
