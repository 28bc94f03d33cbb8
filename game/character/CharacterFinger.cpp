/*
 * Turns the pointer's state each frame into a kick or a drag of one body part. step() keeps what
 * lies under a new press in mp_.hit and hands it to drag() once the hold passes DragAfter, or to
 * tap() on release if no drag cleared onCheckClcick first. drag() steers a kinematic finger body
 * by velocity, and pin() hinges the part to it. Both paths go through RigiDrag(), which sets
 * objHit; release() needs objHit to undo the damping, unpin the part and bring the head spring
 * back.
 */
#include "game/character/CharacterFinger.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

bool CharacterFinger::isBodyPart(const GameObject* g) {
  return g && (g->tag() == Ulit::BodyN || g->tag() == Ulit::BodyA);
}

void CharacterFinger::step() {
  // drag() sets this again further down; if it is still false at the end of the step, the part is
  // unpinned.
  draggedThisFrame_ = false;
  Vec3 w = Input::pointerWorld();
  mp_.moouseCurrent = {w.x, w.y, 0};
  mp_.InputMouse = {Input::pointerScreen().x, Input::pointerScreen().y, 0};
  const float dt = Time::deltaTime();
  const bool panel = MainUi::Ins && MainUi::Ins->IsClick;
  const bool figureShown = ChangeAni::Ins && ChangeAni::Ins->isActiveAni;
  if (Input::pointerDown()) {
    // A press that woke the animated figure was on the figure: the ragdoll it handed over to lies
    // under the finger now, but the press is no kick for it.
    const bool tookFigure = figureShownBefore_ && !figureShown;
    PhysicsWorld* world = PhysicsWorld::current();
    Collider2D* c =
        (world && !Input::pointerOverUi() && !tookFigure) ? world->overlapPoint(mp_.moouseCurrent.xy()) : nullptr;
    mp_.hit = c ? &c->gameObject() : nullptr;
  }
  figureShownBefore_ = figureShown;
  if (Input::pointerHeld() && !panel) {
    mp_.TimeClick += dt;
    // The flag outlives this window: set on a frame between 0.01 and 0.1 s, it stays until a drag
    // starts past 0.15 s, so a press released at 0.12 s is still a kick.
    if (mp_.TimeClick > TapMin && mp_.TimeClick < TapMax) {
      mp_.onCheckClcick = true;
      mp_.releaseFeet();
    }
    GameObject* h = mp_.hit.get();
    if (h && mp_.TimeClick > DragAfter && isBodyPart(h) && h->activeInHierarchy()) drag(*h);
  }
  if (Input::pointerUp() && !panel) {
    mp_.TimeClick = 0;
    GameObject* h = mp_.hit.get();
    // A quick press on something other than a body part enters this branch and does nothing, so it
    // gets neither the kick nor the no-hit effect.
    if (mp_.onCheckClcick && h) {
      if (isBodyPart(h)) tap(*h);
    } else if (!Input::pointerOverUi()) {  // a press on the HUD is not a tap in the world
      if (!(MainGame::Ins && MainGame::Ins->ClickChon) && SoundManager::Ins)
        SoundManager::Ins->ActionTapManhHinhNoVK(1);
      if (CreateEffect::Ins) CreateEffect::Ins->CFFNoHitMouse(mp_.moouseCurrent.x, mp_.moouseCurrent.y, 0);
    }
    release();
    mp_.onCheckClcick = false;
    mp_.hit.reset();
  }
  if (mp_.CheckThungRac) mp_.timeRanDom += dt;
  // Only a drag holds the part: when a panel takes the pointer or the part is put away the finger
  // lets go, and the part keeps the speed it had.
  if (pinned_ && !draggedThisFrame_) unpin();
}

// Clamping does not repair a NaN, so a non-finite pointer is replaced by the origin first. The
// inner fmax keeps the upper bound from falling below FloorLimit, which would turn the range
// inside out. A pointer at y = -20 gives -8.4.
Vec3 CharacterFinger::target(Vec3 pointer) const {
  if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) pointer = {0, 0, 0};
  return {Mathf::clamp(pointer.x, -mp_.FieldHalfWidth, mp_.FieldHalfWidth),
          Mathf::clamp(pointer.y, FloorLimit, std::fmax(mp_.FieldTop, FloorLimit)), 0};
}

void CharacterFinger::drag(GameObject& part) {
  mp_.DragPlayer = true;
  Rigidbody2D* rb = part.getComponent<Rigidbody2D>();
  const float dt = Time::deltaTime();
  if (rb && pinned_.get() != rb) pin(*rb);
  Rigidbody2D* finger = body_.get();
  if (finger && pinned_ && dt > 0) {
    draggedThisFrame_ = true;
    Vec2 cur = finger->position();
    Vec3 next = Mathf::smoothDamp(Vec3{cur.x, cur.y, 0}, target(mp_.moouseCurrent), mp_.posVec, mp_.SpeedTime, dt);
    // The velocity that covers the damped step in one frame: 0.5 units over 0.02 s gives 25 units
    // per second. Moving the finger by velocity, not by position, lets the hinge pass that speed
    // on to the part.
    Vec2 v = (next.xy() - cur) / dt;
    finger->setVelocity(v.isFinite() ? v : Vec2{0, 0});
  } else if (!rb && dt > 0) {
    part.transform().setPosition(
        Mathf::smoothDamp(part.transform().position(), target(mp_.moouseCurrent), mp_.posVec, mp_.SpeedTime, dt));
  }
  mp_.onCheckClcick = false;
  mp_.ClickMouse = false;
  mp_.headSpring(false);
  RigiDrag();
  mp_.StatusIdle();
  if (Tutorial::Ins) {
    Tutorial::Ins->isTutorial_One = false;
    Tutorial::Ins->StopTutorial_One();
  }
  mp_.releaseFeet();
}

void CharacterFinger::pin(Rigidbody2D& part) {
  // Restores the drags saved for an earlier grab first; otherwise their raised values would be
  // recorded below as the parts' own.
  unpin();
  if (!body_) {
    // Made on the first grab, under the controller, which never moves.
    GameObject* g = mp_.gameObject().scene().createObject("Finger", &mp_.transform(), false);
    auto& rb = g->addComponent<Rigidbody2D>();
    rb.setBodyType(BodyType::Kinematic);
    auto& joint = g->addComponent<HingeJoint2D>();
    joint.setEnabled(false);
    g->setActive(true);
    body_ = &rb;
    pin_ = &joint;
  }
  Rigidbody2D* finger = body_.get();
  HingeJoint2D* joint = pin_.get();
  if (!finger || !joint) return;
  // A roll would turn the part away from the finger.
  mp_.stopRoll();
  mp_.hangLoose();
  Vec2 p = part.position();
  Vec2 v = part.velocity().isFinite() ? part.velocity() : Vec2{0, 0};
  // The finger is put on the part's centre before the hinge is enabled, so the joint starts
  // without a gap to close by a jerk.
  finger->transform().setPosition({p.x, p.y, 0});
  finger->setVelocity(v);
  mp_.posVec = {v.x, v.y, 0};  // a falling part is caught, not stopped dead
  joint->setConnectedBody(&part);
  joint->setConnectedAnchor({0, 0});
  joint->setEnabled(true);
  pinned_ = &part;
  hangingCount_ = 0;
  auto hang = [&](Rigidbody2D* rb) {
    if (!rb || rb == &part || hangingCount_ >= kParts) return;
    // The held part is left out because RigiDrag() and release() set its drag. The old value is
    // saved before HangDrag is applied, and a part with a higher drag keeps it.
    hanging_[hangingCount_++] = {rb, rb->drag()};
    if (rb->drag() < mp_.HangDrag) rb->setDrag(mp_.HangDrag);
  };
  hang(mp_.torso());
  for (Rigidbody2D* rb : mp_.limbsAndHead()) hang(rb);
}

void CharacterFinger::unpin() {
  if (HingeJoint2D* joint = pin_.get(); joint && joint->enabled()) joint->setEnabled(false);
  // A kinematic body keeps its last velocity, so the finger would drift on without this. The part
  // is only unhinged and keeps its own speed.
  if (Rigidbody2D* finger = body_.get()) finger->setVelocity({0, 0});
  pinned_.reset();
  for (int i = 0; i < hangingCount_; ++i)
    if (Rigidbody2D* rb = hanging_[i].body.get()) rb->setDrag(hanging_[i].drag);
  hangingCount_ = 0;
}

void CharacterFinger::tap(GameObject& part) {
  mp_.onCheckClcick = false;
  RigiDrag();
  ImpactMouse(part);
  mp_.StatusIdle();
  BodyDispatch::Impact(&part);
  if (AniMouth::actionNormal) AniMouth::actionNormal();
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHitMouse(mp_.moouseCurrent.x, mp_.moouseCurrent.y, 0);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(SaveData::GetRate() != 0 ? 1.f : 7.f);
  mp_.hpStart = mp_.currentHp();
  if (Tutorial::Ins) {
    Tutorial::Ins->StopTutorial_One();
    Tutorial::Ins->StartTutorial_One();
  }
  if (Random::range(0, 10) > 7 && VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
}

void CharacterFinger::release() {
  GameObject* g = mp_.objHit.get();
  // A release gets past this line only if a tap or drag left a body part in objHit.
  if (!g || !isBodyPart(g)) return;
  if (auto* rb = g->getComponent<Rigidbody2D>()) {
    rb->setDrag(0);
    rb->setAngularDrag(1.7f);
  }
  mp_.DragPlayer = false;
  mp_.objHit.reset();
  unpin();
  mp_.posVec = {};
  mp_.headSpring(false);
  mp_.startSequence(HeadSpringBack());
  if (Tutorial::Ins) {
    Tutorial::Ins->isTutorial_One = true;
    Tutorial::Ins->StartTutorial_One();
  }
}

Sequence CharacterFinger::HeadSpringBack() {
  co_await Seconds(HeadSpringPause);
  mp_.headSpring(true);
}

void CharacterFinger::RigiDrag() {
  mp_.objHit = mp_.hit.get();
  mp_.groundRadius = 1.2f;
  mp_.releaseTorso();
  mp_.releaseFeet();
  // Picked up, the whole ragdoll hangs from the finger: nothing the feet pinned stays behind.
  for (Rigidbody2D* rb : {mp_.handLeft(), mp_.handRight(), mp_.head()})
    if (rb && rb->bodyType() == BodyType::Kinematic) rb->setBodyType(BodyType::Dynamic);
  if (GameObject* g = mp_.objHit.get())
    if (auto* rb = g->getComponent<Rigidbody2D>()) {
      rb->setDrag(3.4f);
      rb->setAngularDrag(3.4f);
    }
}

void CharacterFinger::ImpactMouse(GameObject& part) {
  Rigidbody2D* torso = mp_.torso();
  Vec3 p = part.transform().position();
  Vec3 m = mp_.moouseCurrent;
  bool isTorso = torso && &torso->gameObject() == &part;
  bool isHead = mp_.objHead.get() == &part;
  // A hit on either part moves the torso, the head kick being the stronger. With the torso at x =
  // 2, a press at 2.8 lies beyond 2.5 and sends it left at 20, its vertical speed kept; height
  // decides only within 0.5 of the centre.
  if ((isTorso || isHead) && torso) {
    Vec2 v = torso->velocity();
    float side = isTorso ? 20.f : 50.f, down = isTorso ? -60.f : -70.f, up = isTorso ? 30.f : 40.f;
    if (m.x > p.x + 0.5f) torso->setVelocity({-side, v.y});
    else if (m.x < p.x - 0.5f) torso->setVelocity({side, v.y});
    else if (m.y > p.y) torso->setVelocity({v.y, down});
    else if (m.y < p.y) torso->setVelocity({v.y, up});
    return;
  }
  if (isTorso || isHead) return;
  // Limbs get a fixed angle, not an added turn, so repeated taps on the same side do not wind them
  // up.
  if (m.x > p.x) part.transform().setEulerAngles({0, 0, -120});
  else if (m.x < p.x) part.transform().setEulerAngles({0, 0, 120});
}

}  // namespace bk
