#include "game/character/CharacterFinger.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/BodyDispatch.hpp"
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

namespace {}  // namespace

bool CharacterFinger::isBodyPart(const GameObject* g) {
  return g && (g->tag() == Ulit::BodyN || g->tag() == Ulit::BodyA);
}

void CharacterFinger::step() {
  Vec3 w = Input::pointerWorld();
  mp_.moouseCurrent = {w.x, w.y, 0};
  mp_.InputMouse = {Input::pointerScreen().x, Input::pointerScreen().y, 0};
  const float dt = Time::deltaTime();
  const bool panel = MainUi::Ins && MainUi::Ins->IsClick;
  if (Input::pointerDown()) {
    PhysicsWorld* world = PhysicsWorld::current();
    Collider2D* c = (world && !Input::pointerOverUi()) ? world->overlapPoint(mp_.moouseCurrent.xy()) : nullptr;
    mp_.hit = c ? &c->gameObject() : nullptr;
  }
  if (Input::pointerHeld() && !panel) {
    mp_.TimeClick += dt;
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
}

void CharacterFinger::drag(GameObject& part) {
  mp_.DragPlayer = true;
  Vec3 target = mp_.moouseCurrent;
  if (target.y <= FloorLimit) target.y = FloorLimit;
  // However far the finger goes, the part stays in the field and within reach of the torso, so
  // the joints are never stretched past what they can pull back.
  target.x = Mathf::clamp(target.x, -mp_.FieldHalfWidth, mp_.FieldHalfWidth);
  target.y = std::fmin(target.y, mp_.FieldTop);
  Rigidbody2D* torso = mp_.torso();
  Rigidbody2D* rb = part.getComponent<Rigidbody2D>();
  if (torso && rb && rb != torso) {
    Vec2 t = torso->position();
    Vec2 d = target.xy() - t;
    float len = d.length();
    if (len > mp_.ReachFromTorso) {
      Vec2 c = t + d * (mp_.ReachFromTorso / len);
      target = {c.x, std::fmax(c.y, FloorLimit), 0};
    }
  }
  const float dt = Time::deltaTime();
  if (rb && dt > 0) {
    // The part is moved by its velocity, not placed: the physics keeps the joints whole, and the
    // velocity it has when the finger lets go is the throw.
    Vec2 cur = rb->position();
    Vec3 next = Mathf::smoothDamp(Vec3{cur.x, cur.y, 0}, target, mp_.posVec, mp_.SpeedTime, dt);
    Vec2 v = (next.xy() - cur) / dt;
    if (!v.isFinite()) v = {0, 0};
    float speed = v.length();
    if (speed > mp_.MaxPartSpeed) v = v * (mp_.MaxPartSpeed / speed);
    rb->setVelocity(v);
  } else if (dt > 0) {
    part.transform().setPosition(Mathf::smoothDamp(part.transform().position(), target, mp_.posVec, mp_.SpeedTime, dt));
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
  if (!g || !isBodyPart(g)) return;
  if (auto* rb = g->getComponent<Rigidbody2D>()) {
    rb->setDrag(0);
    rb->setAngularDrag(1.7f);
  }
  mp_.DragPlayer = false;
  mp_.objHit.reset();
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
  if (m.x > p.x) part.transform().setEulerAngles({0, 0, -120});
  else if (m.x < p.x) part.transform().setEulerAngles({0, 0, 120});
}

}  // namespace bk
