#include "game/character/MousePos.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RelativeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/BodyDispatch.hpp"
#include "game/character/DataDamage.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/RotationBody.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/MainGame.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

using NV = bk::aniNV;
using SH = bk::AniSoHai;

const char* nvName(NV v) {
  static const char* names[] = {"Die", "None", "Jump", "Right", "Left", "Rota", "Idle", "LestLeft", "LestRight", "Sit"};
  int i = static_cast<int>(v);
  return i >= 0 && i < 10 ? names[i] : "?";
}

const char* shName(SH v) {
  static const char* names[] = {"None", "Idle", "SoL", "SoR"};
  int i = static_cast<int>(v);
  return i >= 0 && i < 4 ? names[i] : "?";
}

float currentHp() { return HpBodyCTL::Ins ? HpBodyCTL::Ins->HPCurrent : 70.f; }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Lets a part move freely again: no frozen axes, and no longer held in place by the feet.
void unfreeze(Rigidbody2D* rb) {
  if (!rb) return;
  if (rb->constraints() != RigidbodyConstraints::None) rb->setConstraints(RigidbodyConstraints::None);
  if (rb->bodyType() == BodyType::Kinematic) rb->setBodyType(BodyType::Dynamic);
}

// Nearest upright angle, so the hold never unwinds whole turns a roll or a tumble left behind.
float uprightNear(float degrees) { return std::round(degrees / 360.f) * 360.f; }

}  // namespace

bool MousePos::isBodyPart(const GameObject* g) { return g && (g->tag() == Ulit::BodyN || g->tag() == Ulit::BodyA); }

void MousePos::bindCharacter(GameObject* root) {
  if (!root) return;
  auto find = [root](const char* name) -> GameObject* {
    for (Transform* t : root->transform().children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  };
  GameObject* torso = find("Body");
  objHead = find("Head");
  rigisBody = torso ? torso->getComponent<Rigidbody2D>() : nullptr;
  rigisFo.clear();
  for (const char* n : {"HandLeft", "HandRight", "FootLeft", "FootRight"}) {
    GameObject* g = find(n);
    rigisFo.emplace_back(g ? g->getComponent<Rigidbody2D>() : nullptr);
  }
  whatIsGround = PhysicsLayers::mask({"Ground"});
  DeffenGround = PhysicsLayers::mask({"Wall"});
  if (torso) WalkHeight = torso->transform().position().y;
  if (torso && relativeJoint.empty()) {
    // Keeps the torso upright while standing; it pulls on nothing but the angle.
    auto& hold = torso->addComponent<RelativeJoint2D>();
    hold.setMaxForce(0);
    hold.setMaxTorque(600);
    hold.setCorrectionScale(0.3f);
    hold.setLinearOffset({0, 0});
    hold.setAngularOffset(0);
    hold.setEnabled(false);  // limp until the first activity stands it up
    relativeJoint.emplace_back(&hold);
  }
}

void MousePos::awake() {
  Ins = this;
  CheckStatus = true;
  ClickMouse = true;
  IsVideo = API::Instance && API::Instance->testGame;
  DamageData = DataDamage::Load(index_Level).damage;
}

void MousePos::start() {
  HpBodyCTL::Die.set(this, [this] { Die(); });
  groundRadius = 1.2f;
  hpStart = currentHp();
  // The standing pose, for the revive.
  homeCount_ = 0;
  if (Rigidbody2D* torso = rigisBody.get()) {
    homeTorso_ = torso->position();
    auto keep = [&](Rigidbody2D* rb) {
      if (rb && homeCount_ < kParts) home_[homeCount_++] = {rb, rb->position() - homeTorso_};
    };
    for (auto& r : rigisFo) keep(r.get());
    if (GameObject* h = objHead.get()) keep(h->getComponent<Rigidbody2D>());
  }
}

void MousePos::standUp() {
  Rigidbody2D* torso = rigisBody.get();
  if (!torso) return;
  Vec2 at{Mathf::clamp(finite(torso->position()) ? torso->position().x : 0.f, -FieldHalfWidth + 3, FieldHalfWidth - 3),
          homeTorso_.y};
  auto place = [](Rigidbody2D* rb, Vec2 p) {
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    rb->transform().setPosition({p.x, p.y, rb->transform().position().z});
    rb->transform().setEulerAngles({0, 0, 0});
  };
  place(torso, at);
  for (int i = 0; i < homeCount_; ++i)
    if (Rigidbody2D* rb = home_[i].body.get()) place(rb, at + home_[i].offset);
}

bool MousePos::alive() const { return currentHp() > AliveHp; }

// ---- The finger ----

void MousePos::update() { pointer(); }

void MousePos::pointer() {
  Vec3 w = Input::pointerWorld();
  moouseCurrent = {w.x, w.y, 0};
  InputMouse = {Input::pointerScreen().x, Input::pointerScreen().y, 0};
  const float dt = Time::deltaTime();
  const bool panel = MainUi::Ins && MainUi::Ins->IsClick;
  if (Input::pointerDown()) {
    PhysicsWorld* world = PhysicsWorld::current();
    Collider2D* c = (world && !Input::pointerOverUi()) ? world->overlapPoint(moouseCurrent.xy()) : nullptr;
    hit = c ? &c->gameObject() : nullptr;
  }
  if (Input::pointerHeld() && !panel) {
    TimeClick += dt;
    if (TimeClick > TapMin && TimeClick < TapMax) {
      onCheckClcick = true;
      releaseFeet();
    }
    GameObject* h = hit.get();
    if (h && TimeClick > DragAfter && isBodyPart(h) && h->activeInHierarchy()) dragPart(*h);
  }
  if (Input::pointerUp() && !panel) {
    TimeClick = 0;
    GameObject* h = hit.get();
    if (onCheckClcick && h) {
      if (isBodyPart(h)) tap(*h);
    } else if (!Input::pointerOverUi()) {  // a press on the HUD is not a tap in the world
      if (!(MainGame::Ins && MainGame::Ins->ClickChon) && SoundManager::Ins)
        SoundManager::Ins->ActionTapManhHinhNoVK(1);
      if (CreateEffect::Ins) CreateEffect::Ins->CFFNoHitMouse(moouseCurrent.x, moouseCurrent.y, 0);
    }
    release();
    onCheckClcick = false;
    hit.reset();
  }
  if (CheckThungRac) timeRanDom += dt;
}

void MousePos::dragPart(GameObject& part) {
  DragPlayer = true;
  Vec3 target = moouseCurrent;
  if (target.y <= FloorLimit) target.y = FloorLimit;
  // However far the finger goes, the part stays in the field and within reach of the torso, so
  // the joints are never stretched past what they can pull back.
  target.x = Mathf::clamp(target.x, -FieldHalfWidth, FieldHalfWidth);
  target.y = std::fmin(target.y, FieldTop);
  Rigidbody2D* torso = rigisBody.get();
  Rigidbody2D* rb = part.getComponent<Rigidbody2D>();
  if (torso && rb && rb != torso) {
    Vec2 t = torso->position();
    Vec2 d = target.xy() - t;
    float len = d.length();
    if (len > ReachFromTorso) {
      Vec2 c = t + d * (ReachFromTorso / len);
      target = {c.x, std::fmax(c.y, FloorLimit), 0};
    }
  }
  const float dt = Time::deltaTime();
  if (rb && dt > 0) {
    // The part is moved by its velocity, not placed: the physics keeps the joints whole, and the
    // velocity it has when the finger lets go is the throw.
    Vec2 cur = rb->position();
    Vec3 next = Mathf::smoothDamp(Vec3{cur.x, cur.y, 0}, target, posVec, SpeedTime, dt);
    Vec2 v = (next.xy() - cur) / dt;
    if (!finite(v)) v = {0, 0};
    float speed = v.length();
    if (speed > MaxPartSpeed) v = v * (MaxPartSpeed / speed);
    rb->setVelocity(v);
  } else if (dt > 0) {
    part.transform().setPosition(Mathf::smoothDamp(part.transform().position(), target, posVec, SpeedTime, dt));
  }
  onCheckClcick = false;
  ClickMouse = false;
  headSpring(false);
  RigiDrag();
  StatusIdle();
  if (Tutorial::Ins) {
    Tutorial::Ins->isTutorial_One = false;
    Tutorial::Ins->StopTutorial_One();
  }
  releaseFeet();
}

void MousePos::tap(GameObject& part) {
  onCheckClcick = false;
  RigiDrag();
  ImpactMouse(part);
  StatusIdle();
  BodyDispatch::Impact(&part);
  if (AniMouth::actionNormal) AniMouth::actionNormal();
  if (SoundManager::Ins) SoundManager::Ins->MouseKick_Three(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHitMouse(moouseCurrent.x, moouseCurrent.y, 0);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(SaveData::GetRate() != 0 ? 1.f : 7.f);
  hpStart = currentHp();
  if (Tutorial::Ins) {
    Tutorial::Ins->StopTutorial_One();
    Tutorial::Ins->StartTutorial_One();
  }
  if (Random::range(0, 10) > 7 && VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
}

void MousePos::release() {
  GameObject* g = objHit.get();
  if (!g || !isBodyPart(g)) return;
  if (auto* rb = g->getComponent<Rigidbody2D>()) {
    rb->setDrag(0);
    rb->setAngularDrag(1.7f);
  }
  DragPlayer = false;
  objHit.reset();
  posVec = {};
  headSpring(false);
  startSequence(HeadSpringBack());
  if (Tutorial::Ins) {
    Tutorial::Ins->isTutorial_One = true;
    Tutorial::Ins->StartTutorial_One();
  }
}

Sequence MousePos::HeadSpringBack() {
  co_await Seconds(1);
  headSpring(true);
}

void MousePos::RigiDrag() {
  objHit = hit.get();
  groundRadius = 1.2f;
  releaseTorso();
  releaseFeet();
  // Picked up, the whole ragdoll hangs from the finger: nothing the feet pinned stays behind.
  for (size_t i = 0; i < rigisFo.size() && i < 2; ++i)
    if (Rigidbody2D* h = rigisFo[i].get(); h && h->bodyType() == BodyType::Kinematic) h->setBodyType(BodyType::Dynamic);
  if (GameObject* head = objHead.get())
    if (auto* rb = head->getComponent<Rigidbody2D>(); rb && rb->bodyType() == BodyType::Kinematic)
      rb->setBodyType(BodyType::Dynamic);
  if (GameObject* g = objHit.get())
    if (auto* rb = g->getComponent<Rigidbody2D>()) {
      rb->setDrag(3.4f);
      rb->setAngularDrag(3.4f);
    }
}

void MousePos::ImpactMouse(GameObject& part) {
  Rigidbody2D* torso = rigisBody.get();
  Vec3 p = part.transform().position();
  Vec3 m = moouseCurrent;
  bool isTorso = torso && &torso->gameObject() == &part;
  bool isHead = objHead.get() == &part;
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

// ---- The behaviour machine ----

void MousePos::fixedUpdate() {
  keepSane();
  if (!CheckThungRac) return;
  timeRanDom += Time::deltaTime();
  if (DragPlayer) {
    normalStep();
  } else if (hpStart > currentHp()) {
    scaredStep();
    scaredTiming();
  } else {
    if (IsVideo) demoStep();
    else normalStep();
    CaculaterNormal();
  }
}

void MousePos::StatusIdle() {
  ++statusIdleCalls;
  timeRanDom = 0;
  TimeLoadSoHai = 0;
  if (currentHp() > AliveHp) {
    aniNV = NV::Idle;
    AniSoHai = SH::None;
  } else {
    aniNV = NV::Die;
  }
}

void MousePos::normalStep() {
  auto orDie = [this](auto&& act) {
    if (alive()) act();
    else if (HpBodyCTL::Die) HpBodyCTL::Die();
  };
  switch (aniNV) {
    case NV::Die:
      playPose(Ulit::Idle.data());
      EnableRelativeJoint();
      eyesKick(2);
      if (AniMouth::Ins) AniMouth::Ins->IdleDie();
      break;
    case NV::None:
      orDie([this] {
        if (SoundManager::Ins) SoundManager::Ins->ActionOnNgu(1);
        playPose(Ulit::Sleep.data());
        if (AniMouth::Ins) AniMouth::Ins->MiengNgu();
        EnableRelativeJoint();
        eyesKick(1);
      });
      break;
    case NV::Jump:
      orDie([this] {
        MoveJump(JumpAdd);
        DisableRelativeJoint();
      });
      break;
    case NV::Right:
      orDie([this] {
        MoveRight();
        DisableRelativeJoint();
      });
      break;
    case NV::Left:
      orDie([this] {
        MoveLeft();
        DisableRelativeJoint();
      });
      break;
    case NV::Rota:
      orDie([this] {
        MoveRota(JumpAdd);
        DisableRelativeJoint();
      });
      break;
    case NV::Idle:
      if (hpStart > AliveHp) {
        playPose(Ulit::Idle.data());
        DisableRelativeJoint();
        eyesKick(0);
      } else if (HpBodyCTL::Die) {
        HpBodyCTL::Die();
      }
      break;
    default: break;
  }
}

void MousePos::scaredStep() {
  Transform* node = headNode();
  switch (AniSoHai) {
    case SH::None:
      releaseTorso();
      TimeLoadSoHai += Time::deltaTime();
      if (TimeLoadSoHai > 1) AniSoHai = Random::range(0, 5) > 1 ? SH::SoR : SH::SoL;
      break;
    case SH::Idle:
      playPose(Ulit::Idle.data());
      DisableRelativeJoint();
      break;
    case SH::SoL:
      RunMove(-RunSoAdd);
      DisableRelativeJoint();
      if (node) {
        float z = node->position().x > 0.5f ? Random::range(-50.f, -20.f) : Random::range(-10.f, -5.f);
        node->setLocalEulerAngles({0, 0, z});
      }
      break;
    case SH::SoR:
      RunMove(RunSoAdd);
      DisableRelativeJoint();
      if (node) {
        float z = node->position().x < -0.5f ? Random::range(20.f, 40.f) : Random::range(5.f, 10.f);
        node->setLocalEulerAngles({0, 0, z});
      }
      break;
  }
}

void MousePos::scaredTiming() {
  timeChuyenDoi += Time::deltaTime();
  auto headStraight = [] {
    if (Transform* node = headNode()) node->setLocalEulerAngles({0, 0, 0});
  };
  if (currentHp() <= AliveHp) {
    timeChuyenDoi = 0;
    timeRanDom = 0;
    groundRadius = 1.2f;
    releaseFeet();
    releaseTorso();
    hpStart = currentHp();
    headStraight();
    aniNV = NV::Die;
    eyesKick(2);
    return;
  }
  eyesKick(0);
  if (timeChuyenDoi > 5) {
    timeChuyenDoi = 0;
    timeRanDom = 0;
    aniNV = NV::Idle;
    if (AniMouth::actionIdle) AniMouth::actionIdle();
    releaseFeet();
    releaseTorso();
    groundRadius = 1.2f;
    hpStart = currentHp();
    headStraight();
    return;
  }
  freezeFeetRotation();
  if (wallAt(-1)) AniSoHai = SH::SoR;
  if (wallAt(1)) AniSoHai = SH::SoL;
}

void MousePos::demoStep() {
  switch (aniNV) {
    case NV::Jump:
    case NV::Right:
    case NV::Left:
    case NV::Rota: {
      Rigidbody2D* torso = rigisBody.get();
      if (!alive()) {
        if (HpBodyCTL::Die) HpBodyCTL::Die();
        return;
      }
      if (!torso) return;
      float x = torso->position().x;
      if (x > 1) walkTorso(-runAdd, Ulit::Walk_L.data());
      else if (x < -1) walkTorso(runAdd, Ulit::Walk_R.data());
      else {
        torso->setVelocity({0, 0});
        torso->setConstraints(RigidbodyConstraints::FreezePosition);
        aniNV = NV::Idle;
      }
      DisableRelativeJoint();
      break;
    }
    default: normalStep(); break;
  }
}

void MousePos::CaculaterNormal() {
  if (ClickMouse) {
    timerest += Time::deltaTime();
    if (timerest > 5) {
      timerest = 0;
      ClickMouse = false;
      if (AniMouth::actionNormal) AniMouth::actionNormal();
    }
  }
  if (timeRanDom > 8 && timeRanDom < 100 && !ClickMouse) {
    randomSt = Random::range(2, 6);
    aniNV = static_cast<NV>(randomSt);
    ClickMouse = true;
  } else if (timeRanDom > 101 && timeRanDom < 103) {
    aniNV = NV::Idle;
  } else if (timeRanDom > 105) {
    aniNV = NV::None;
  }
}

// ---- Activities ----

void MousePos::MoveJump(float add) {
  playPose(Ulit::Idle.data());
  ISGound();
  Rigidbody2D* torso = rigisBody.get();
  if ((!checkGroundL && !checkGroundR) || !torso) return;
  float speed = torso->position().x > -6 ? -10.f : 10.f;
  releaseTorso();
  releaseFeet();
  torso->setVelocity({speed, add});
}

void MousePos::MoveRight() {
  ISGound();
  Rigidbody2D* torso = rigisBody.get();
  if (!checkGroundL || !checkGroundR || !torso) return;
  float x = torso->position().x;
  if (x < 8) {
    walkTorso(runAdd, Ulit::Walk_R.data());
    if (wallAt(1)) aniNV = NV::Left;
  } else {
    aniNV = NV::Left;
  }
}

void MousePos::MoveLeft() {
  ISGound();
  Rigidbody2D* torso = rigisBody.get();
  if (!checkGroundL || !checkGroundR || !torso) return;
  float x = torso->position().x;
  if (x > -8) {
    walkTorso(-runAdd, Ulit::Walk_L.data());
    if (wallAt(-1)) aniNV = NV::Right;
  } else {
    aniNV = NV::Right;
  }
}

void MousePos::MoveRota(float add) {
  playPose(Ulit::Idle.data());
  ISGound();
  Rigidbody2D* torso = rigisBody.get();
  if (!checkGroundL || !checkGroundR || !torso || rolling_) return;
  releaseTorso();
  releaseFeet();
  torso->setVelocity({torso->velocity().x, add});
  rolling_ = true;
  startSequence(RotaRun());
}

Sequence MousePos::RotaRun() {
  // The roll turns the upright hold through a whole turn; the torso follows it.
  Rigidbody2D* torso = rigisBody.get();
  float base = torso ? uprightNear(torso->rotation()) : 0.f;
  for (float t = 0; t < 1.f;) {
    co_await NextFrame();
    t += Time::deltaTime();
    for (auto& j : relativeJoint)
      if (auto* r = dynamic_cast<RelativeJoint2D*>(j.get())) r->setAngularOffset(base - 360.f * Mathf::clamp01(t));
  }
  rolling_ = false;
  if (aniNV == NV::Rota) {
    randomSt = Random::range(2, 6);
    aniNV = static_cast<NV>(randomSt);
  }
}

void MousePos::RunMove(float speed) {
  groundRadius = 4;
  ISGound();
  if (checkGroundL && checkGroundR) walkTorso(speed, Ulit::Walk_fast.data());
}

void MousePos::walkTorso(float speed, const char* anim) {
  Rigidbody2D* torso = rigisBody.get();
  if (!torso) return;
  if (torso->constraints() != RigidbodyConstraints::FreezePositionY)
    torso->setConstraints(RigidbodyConstraints::FreezePositionY);
  Vec3 p = torso->transform().position();
  if (std::fabs(p.y - WalkHeight) > 1e-3f) torso->transform().setPosition({p.x, WalkHeight, p.z});
  floorHold(false);
  if (torso->bodyType() == BodyType::Kinematic) torso->setBodyType(BodyType::Dynamic);
  for (size_t i = 2; i < rigisFo.size() && i < 4; ++i)  // the feet follow the torso on their springs
    if (Rigidbody2D* f = rigisFo[i].get(); f && f->bodyType() == BodyType::Kinematic) f->setBodyType(BodyType::Dynamic);
  AniHand(speed, anim);
}

void MousePos::AniHand(float speed, const char* anim) {
  if (FrameAnimator* a = anitorS.get(); a && a->isActiveAndEnabled()) playPose(anim);
  pose = anim;
  freezeFeetRotation();
  if (Rigidbody2D* torso = rigisBody.get()) torso->setVelocity({speed, torso->velocity().y});
}

void MousePos::ISGound() {
  PhysicsWorld* world = PhysicsWorld::current();
  auto onFloor = [&](size_t i) {
    Rigidbody2D* f = i < rigisFo.size() ? rigisFo[i].get() : nullptr;
    return world && f && world->overlapCircle(f->position(), groundRadius, whatIsGround) != nullptr;
  };
  checkGroundL = onFloor(2);
  checkGroundR = onFloor(3);
}

bool MousePos::wallAt(float dir) const {
  PhysicsWorld* world = PhysicsWorld::current();
  Rigidbody2D* torso = rigisBody.get();
  if (!world || !torso || DeffenGround == 0) return false;
  return static_cast<bool>(world->raycast(torso->position(), {dir, 0}, 5.f, DeffenGround));
}

// ---- Standing and limp ----

void MousePos::DisableRelativeJoint() {
  if (!CheckStatus) return;
  Rigidbody2D* torso = rigisBody.get();
  for (auto& j : relativeJoint)
    if (Joint2D* jj = j.get()) {
      if (auto* r = dynamic_cast<RelativeJoint2D*>(jj); r && torso) r->setAngularOffset(uprightNear(torso->rotation()));
      jj->setEnabled(true);
    }
  for (auto& j : springJoint2d)
    if (Joint2D* jj = j.get()) jj->setEnabled(true);
  headSpring(true);
  if (RotationBody::Ins) RotationBody::Ins->check = false;
  CheckStatus = false;
}

void MousePos::EnableRelativeJoint() {
  CheckThungRac = false;
  floorHold(true);  // limp: it comes to rest where it lands
  if (CheckStatus) return;
  for (auto& j : relativeJoint)
    if (Joint2D* jj = j.get()) jj->setEnabled(false);
  for (auto& j : springJoint2d)
    if (Joint2D* jj = j.get()) jj->setEnabled(false);
  if (RotationBody::Ins) RotationBody::Ins->check = true;
  headSpring(false);
  CheckStatus = true;
}

// ---- Knock-out and revive ----

void MousePos::Die() {
  ++knockOuts;
  timeRanDom = 0;
  aniNV = NV::Die;
  eyesKick(2);
  if (SoundManager::Ins) SoundManager::Ins->ActionOnDeadAni();
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->OnAccept = false;
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = true;
  if (SiliderHP::typeGitBoxs) SiliderHP::typeGitBoxs();
  Ulit::listPanelWins.fire();
  startSequence(DieRun());
}

Sequence MousePos::DieRun() {
  co_await Seconds(Random::range(1.f, 2.5f));
  Ulit::listPanelWins.fire();
  SaveData::SetRate(SaveData::GetRate() + 1);
  MainUi* ui = MainUi::Ins;
  if (!ui) co_return;
  bool gift = SiliderHP::Ins && SiliderHP::Ins->OnGitBox;
  if (GameObject* ko = ui->ObjKO.get()) ko->setActive(gift);
  if (GameObject* box = ui->ObjGitBox.get()) box->setActive(!gift);
}

void MousePos::LiveAgain() {
  if (HpBodyCTL::healths) HpBodyCTL::healths();
  hpStart = currentHp();
  if (SiliderHP::fillamoutValue) SiliderHP::fillamoutValue(1);
  if (hpStart > AliveHp) {
    aniNV = NV::Idle;
    AniSoHai = SH::None;
    timeRanDom = 0;
    // Up on its feet at once; the machine itself waits for the next touch or hit.
    standUp();
    DisableRelativeJoint();
    eyesKick(0);
  } else if (HpBodyCTL::Die) {
    HpBodyCTL::Die();
  }
}

// ---- Helpers ----

void MousePos::playPose(const char* name) {
  pose = name;
  if (FrameAnimator* a = anitorS.get(); a && a->isActiveAndEnabled() && a->currentState() != name) a->play(name);
}

void MousePos::eyesKick(int ind) {
  eyes = ind;
  if (RotationBody::Ins) RotationBody::Ins->EyesKick(ind);
}

void MousePos::headSpring(bool on) {
  RotationBody* head = RotationBody::Ins;
  if (SpringJoint2D* s = head ? head->spingRotate.get() : nullptr; s && s->enabled() != on) s->setEnabled(on);
}

void MousePos::releaseTorso() {
  floorHold(false);
  unfreeze(rigisBody.get());
}

void MousePos::releaseFeet() {
  floorHold(false);
  for (size_t i = 2; i < rigisFo.size() && i < 4; ++i) unfreeze(rigisFo[i].get());
}

void MousePos::floorHold(bool on) {
  // While the character moves by itself or is carried the feet must not pin it where they land;
  // they would stop it every step it touches the floor.
  for (size_t i = 2; i < rigisFo.size() && i < 4; ++i)
    if (Rigidbody2D* f = rigisFo[i].get())
      if (auto* leg = f->gameObject().getComponent<LegRotationBody>()) leg->isGround = !on;
}

Transform* MousePos::headNode() {
  // Only a node of its own trembles: turning the head's body by hand every step would fight its
  // neck joint.
  RotationBody* head = RotationBody::Ins;
  GameObject* node = head ? head->ObjParenBody.get() : nullptr;
  return node ? &node->transform() : nullptr;
}

void MousePos::freezeFeetRotation() {
  for (size_t i = 2; i < rigisFo.size() && i < 4; ++i)
    if (Rigidbody2D* f = rigisFo[i].get()) {
      if (!f->freezeRotation()) f->setFreezeRotation(true);
      if (std::fabs(f->transform().eulerAngles().z) > 1e-3f) f->transform().setEulerAngles({0, 0, 0});
    }
}

void MousePos::keepSane() {
  // A blast or a flick may not fling a part faster than the field can hold or fill it with NaN.
  Rigidbody2D* torso = rigisBody.get();
  Vec2 home = torso && finite(torso->position()) ? torso->position() : Vec2{0, WalkHeight};
  PhysicsWorld* world = PhysicsWorld::current();
  const float g = world ? std::fabs(world->gravity().y) : 0.f;
  auto guard = [&](Rigidbody2D* rb) {
    if (!rb || rb->bodyType() != BodyType::Dynamic) return;
    Vec2 v = rb->velocity();
    Vec2 p = rb->position();
    if (!finite(v) || !finite(p) || !std::isfinite(rb->angularVelocity())) {
      rb->setVelocity({0, 0});
      rb->setAngularVelocity(0);
      if (!finite(p)) rb->transform().setPosition({home.x, home.y, 0});
      return;
    }
    float s = v.length();
    if (s > MaxPartSpeed) v = v * (MaxPartSpeed / s);
    // Kicked or thrown up, it peaks a little above the top of the screen at most.
    if (v.y > 0 && g > 0) {
      float room = std::fmax(FieldTop + 3.f - p.y, 0.f);
      float up = std::sqrt(2 * g * room);
      if (v.y > up) v.y = up;
    }
    if (s > MaxPartSpeed || v.y != rb->velocity().y) rb->setVelocity(v);
    float w = rb->angularVelocity();
    if (std::fabs(w) > 1440.f) rb->setAngularVelocity(w > 0 ? 1440.f : -1440.f);
  };
  // Past MaxStretch from the torso a part may only come closer, as if on a rope: the springs
  // alone let a fast flick stretch an arm across the screen.
  Vec2 tv = torso && finite(torso->velocity()) ? torso->velocity() : Vec2{0, 0};
  auto rope = [&](Rigidbody2D* rb) {
    if (!torso || !rb || rb->bodyType() != BodyType::Dynamic) return;
    Vec2 d = rb->position() - home;
    float len = d.length();
    if (len <= MaxStretch) return;
    Vec2 n = d * (1.f / len);
    Vec2 v = rb->velocity();
    float out = Vec2::dot(v - tv, n);
    float back = (len - MaxStretch) * 10.f;  // and is drawn back in a few steps
    if (out > -back) rb->setVelocity(v - n * (out + back));
  };
  guard(torso);
  for (auto& r : rigisFo) {
    rope(r.get());
    guard(r.get());
  }
  if (GameObject* h = objHead.get()) {
    rope(h->getComponent<Rigidbody2D>());
    guard(h->getComponent<Rigidbody2D>());
  }
}

bool MousePos::snapshot(nlohmann::json& out) const {
  out["aniNV"] = nvName(aniNV);
  out["AniSoHai"] = shName(AniSoHai);
  out["DragPlayer"] = DragPlayer;
  out["CheckThungRac"] = CheckThungRac;
  out["CheckStatus"] = CheckStatus;
  GameObject* g = objHit.get();
  out["objHit"] = g ? nlohmann::json(g->name()) : nlohmann::json(nullptr);
  out["timeRanDom"] = timeRanDom;
  out["pose"] = pose;
  out["eyes"] = eyes;
  out["statusIdleCalls"] = statusIdleCalls;
  out["knockOuts"] = knockOuts;
  return true;
}

}  // namespace bk
