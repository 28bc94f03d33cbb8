/*
 * Decides what the ragdoll does in each step and carries it out on its bodies, joints and
 * animator. step() picks between the scared run, the demo and the normal activities by comparing
 * current health with the snapshot in hpStart; normal activities come from a table keyed by aniNV,
 * and CaculaterNormal changes that state by timers. The roll spans many steps: beforeTweens and
 * afterTweens must run around the tween update while it lasts, and rollDone ends it. The working
 * state lives in mp_, apart from the roll's own fields.
 */
#include "game/character/CharacterBehaviour.hpp"

#include <cmath>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RelativeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

using NV = bk::aniNV;
using SH = bk::AniSoHai;

// Nearest upright angle, so the hold never unwinds whole turns a roll or a tumble left behind.
float uprightNear(float degrees) { return std::round(degrees / 360.f) * 360.f; }

}  // namespace

// One row per state: action, pose, joint stance, eyes and the health it needs. A null pose leaves
// the animation to the action, and -1 leaves the eyes alone.
const CharacterBehaviour::Activity CharacterBehaviour::kActivities[] = {
    {NV::Die, &CharacterBehaviour::knockedOutLook, "Idle", Stance::Limp, 2, Needs::Nothing},
    {NV::None, &CharacterBehaviour::sleep, "Sleep", Stance::Limp, 1, Needs::Alive},
    {NV::Jump, &CharacterBehaviour::jump, nullptr, Stance::Stand, -1, Needs::Alive},
    {NV::Right, &CharacterBehaviour::walkRight, nullptr, Stance::Stand, -1, Needs::Alive},
    {NV::Left, &CharacterBehaviour::walkLeft, nullptr, Stance::Stand, -1, Needs::Alive},
    {NV::Rota, &CharacterBehaviour::roll, nullptr, Stance::Stand, -1, Needs::Alive},
    {NV::Idle, nullptr, "Idle", Stance::Stand, 0, Needs::HealthSnapshot},
};

// Dragging wins over fear, and fear over the rest. With hpStart 80 and health 75 the character
// stays scared until scaredTiming takes a new snapshot; while it is dragged or scared, no new
// normal activity is chosen.
void CharacterBehaviour::step() {
  mp_.timeRanDom += Time::deltaTime();
  if (mp_.DragPlayer) {
    normalStep();
  } else if (mp_.hpStart > mp_.currentHp()) {
    scaredStep();
    scaredTiming();
  } else {
    if (mp_.IsVideo) demoStep();
    else normalStep();
    CaculaterNormal();
  }
}

void CharacterBehaviour::normalStep() {
  for (const Activity& a : kActivities) {
    if (a.state != mp_.aniNV) continue;
    // Idle checks the health snapshot, while the other living activities ask for the current
    // state; the knocked-out row needs nothing, so it can always run.
    bool ok = a.needs == Needs::Nothing || (a.needs == Needs::Alive && mp_.alive()) ||
              (a.needs == Needs::HealthSnapshot && mp_.hpStart > HpBodyCTL::AliveHp);
    if (!ok) {
      // Found too weak for the activity: the knock-out takes over.
      if (HpBodyCTL::Die) HpBodyCTL::Die();
      return;
    }
    // The action may change aniNV, as a walk does at its turning point. This row's stance and eyes
    // still apply, and the new state takes effect in the next step.
    if (a.act) (this->*a.act)();
    if (a.pose) mp_.playPose(a.pose);
    if (a.stance == Stance::Stand) mp_.EnableRelativeJoint();
    if (a.stance == Stance::Limp) mp_.DisableRelativeJoint();
    if (a.eyes >= 0) mp_.eyesKick(a.eyes);
    return;
  }
}

void CharacterBehaviour::knockedOutLook() {
  if (AniMouth::Ins) AniMouth::Ins->IdleDie();
}

void CharacterBehaviour::sleep() {
  if (SoundManager::Ins) SoundManager::Ins->ActionOnNgu(1);
  if (AniMouth::Ins) AniMouth::Ins->MiengNgu();
}

void CharacterBehaviour::jump() { MoveJump(mp_.JumpAdd); }
void CharacterBehaviour::walkRight() { MoveRight(); }
void CharacterBehaviour::walkLeft() { MoveLeft(); }
void CharacterBehaviour::roll() { MoveRota(mp_.JumpAdd); }

void CharacterBehaviour::scaredStep() {
  Transform* node = MousePos::headNode();
  switch (mp_.AniSoHai) {
    case SH::None:
      mp_.releaseTorso();
      mp_.TimeLoadSoHai += Time::deltaTime();
      // Fear begins with a pause; then 2, 3 and 4 out of 0 to 4 choose the run to the right, so
      // three times in five.
      if (mp_.TimeLoadSoHai > Timers::ScaredRunAfter) mp_.AniSoHai = Random::range(0, 5) > 1 ? SH::SoR : SH::SoL;
      break;
    case SH::Idle:
      mp_.playPose(Ulit::Idle.data());
      mp_.EnableRelativeJoint();
      break;
    case SH::SoL:
      RunMove(-mp_.RunSoAdd);
      mp_.EnableRelativeJoint();
      // A new angle is drawn in every step, so the head shakes while running. Right of x = 0.5 it
      // leans by 20 to 50 degrees, elsewhere by 5 to 10.
      if (node) {
        float z = node->position().x > 0.5f ? Random::range(-50.f, -20.f) : Random::range(-10.f, -5.f);
        node->setLocalEulerAngles({0, 0, z});
      }
      break;
    case SH::SoR:
      RunMove(mp_.RunSoAdd);
      mp_.EnableRelativeJoint();
      if (node) {
        float z = node->position().x < -0.5f ? Random::range(20.f, 40.f) : Random::range(5.f, 10.f);
        node->setLocalEulerAngles({0, 0, z});
      }
      break;
  }
}

void CharacterBehaviour::scaredTiming() {
  mp_.timeChuyenDoi += Time::deltaTime();
  auto headStraight = [] {
    if (Transform* node = MousePos::headNode()) node->setLocalEulerAngles({0, 0, 0});
  };
  // Shared end of the scare. Taking the new snapshot is what makes step() leave the scared branch,
  // and the ground radius goes back to 1.2 after RunMove widened it.
  auto calmDown = [&] {
    mp_.timeChuyenDoi = 0;
    mp_.timeRanDom = 0;
    mp_.groundRadius = 1.2f;
    mp_.releaseFeet();
    mp_.releaseTorso();
    mp_.hpStart = mp_.currentHp();
    headStraight();
  };
  // Tested before the timer, so a character at or below the limit is knocked out at once instead
  // of running on.
  if (mp_.currentHp() <= HpBodyCTL::AliveHp) {
    calmDown();
    mp_.aniNV = NV::Die;
    mp_.eyesKick(2);
    return;
  }
  mp_.eyesKick(0);
  if (mp_.timeChuyenDoi > Timers::ScaredFor) {
    mp_.aniNV = NV::Idle;
    if (AniMouth::actionIdle) AniMouth::actionIdle();
    calmDown();
    return;
  }
  mp_.freezeFeetRotation();
  // A wall on one side sends the run the other way. With walls in reach on both sides the second
  // test wins and the run goes left.
  if (wallAt(-1)) mp_.AniSoHai = SH::SoR;
  if (wallAt(1)) mp_.AniSoHai = SH::SoL;
}

// In the demo the four moving activities become a walk back to the middle: from x = 4 it walks
// left until x is no more than 1, then stops and turns idle. Other states behave as usual.
void CharacterBehaviour::demoStep() {
  switch (mp_.aniNV) {
    case NV::Jump:
    case NV::Right:
    case NV::Left:
    case NV::Rota: {
      Rigidbody2D* torso = mp_.torso();
      if (!mp_.alive()) {
        if (HpBodyCTL::Die) HpBodyCTL::Die();
        return;
      }
      if (!torso) return;
      float x = torso->position().x;
      if (x > 1) walkTorso(-mp_.runAdd, Ulit::Walk_L.data());
      else if (x < -1) walkTorso(mp_.runAdd, Ulit::Walk_R.data());
      else {
        torso->setVelocity({0, 0});
        // Held in place, so nothing pushes the torso away from the middle while it idles.
        torso->setConstraints(RigidbodyConstraints::FreezePosition);
        mp_.aniNV = NV::Idle;
      }
      mp_.EnableRelativeJoint();
      break;
    }
    default: normalStep(); break;
  }
}

void CharacterBehaviour::pickRandomActivity() {
  // The upper bound is excluded, so the number is 2 to 5 and is used directly as an aniNV value;
  // reordering that enum changes which activities can come up.
  mp_.randomSt = Random::range(2, 6);
  mp_.aniNV = static_cast<NV>(mp_.randomSt);
}

void CharacterBehaviour::CaculaterNormal() {
  // ClickMouse marks an activity as chosen. It blocks a new choice until ActivityPeriod has
  // passed; without it a new one would be drawn in every step of the activity window.
  if (mp_.ClickMouse) {
    mp_.timerest += Time::deltaTime();
    if (mp_.timerest > Timers::ActivityPeriod) {
      mp_.timerest = 0;
      mp_.ClickMouse = false;
      if (AniMouth::actionNormal) AniMouth::actionNormal();
    }
  }
  // The windows are measured on timeRanDom, which step() advances and a scare resets. Their bounds
  // are exclusive, and a time that falls in no window keeps the current state.
  const float t = mp_.timeRanDom;
  if (t > Timers::ActivityFrom && t < Timers::ActivityUntil && !mp_.ClickMouse) {
    pickRandomActivity();
    mp_.ClickMouse = true;
  } else if (t > Timers::IdleFrom && t < Timers::IdleUntil) {
    mp_.aniNV = NV::Idle;
  } else if (t > Timers::SleepAfter) {
    mp_.aniNV = NV::None;
  }
}

// ---- Activities ----

void CharacterBehaviour::MoveJump(float add) {
  mp_.playPose(Ulit::Idle.data());
  ISGound();
  Rigidbody2D* torso = mp_.torso();
  // One foot on the floor is enough to jump, whereas walking and rolling need both.
  if ((!mp_.checkGroundL && !mp_.checkGroundR) || !torso) return;
  // The jump goes left from most of the field: at x = 0 the speed is -10, at x = -7 it is 10.
  float speed = torso->position().x > -6 ? -10.f : 10.f;
  // walkTorso leaves the torso's height frozen, so it is let go before the upward speed is set.
  mp_.releaseTorso();
  mp_.releaseFeet();
  torso->setVelocity({speed, add});
}

void CharacterBehaviour::MoveRight() {
  ISGound();
  Rigidbody2D* torso = mp_.torso();
  if (!mp_.checkGroundL || !mp_.checkGroundR || !torso) return;
  // The walk turns round at x = 8 or earlier, when a wall comes within reach of wallAt.
  if (torso->position().x < 8) {
    walkTorso(mp_.runAdd, Ulit::Walk_R.data());
    if (wallAt(1)) mp_.aniNV = NV::Left;
  } else {
    mp_.aniNV = NV::Left;
  }
}

void CharacterBehaviour::MoveLeft() {
  ISGound();
  Rigidbody2D* torso = mp_.torso();
  if (!mp_.checkGroundL || !mp_.checkGroundR || !torso) return;
  if (torso->position().x > -8) {
    walkTorso(-mp_.runAdd, Ulit::Walk_L.data());
    if (wallAt(-1)) mp_.aniNV = NV::Right;
  } else {
    mp_.aniNV = NV::Right;
  }
}

void CharacterBehaviour::MoveRota(float add) {
  mp_.playPose(Ulit::Idle.data());
  ISGound();
  Rigidbody2D* torso = mp_.torso();
  // normalStep calls this in every step while the state is Rota, so a roll in progress must not be
  // started again.
  if (!mp_.checkGroundL || !mp_.checkGroundR || !torso || rolling_) return;
  mp_.releaseTorso();
  mp_.releaseFeet();
  torso->setVelocity({torso->velocity().x, add});
  RotaRun();
}

Transform* CharacterBehaviour::root() const {
  GameObject* g = mp_.ParentBody.get();
  return g ? &g->transform() : nullptr;
}

void CharacterBehaviour::RotaRun() {
  Transform* r = root();
  Rigidbody2D* torso = mp_.torso();
  Runtime* rt = &mp_.gameObject().scene().runtime();
  if (!r || !torso) return;
  rolling_ = true;
  rollTurned_ = 0;
  rollLastAngle_ = r->eulerAngles().z;
  // Keeps whole turns already made: a torso at 725 degrees is held at 720, not pulled back to 0.
  rollHoldBase_ = uprightNear(torso->rotation());
  rollPivot_ = torso->transform().position().xy();
  // Half a turn, then the other half, then the next activity.
  auto life = mp_.lifeToken();
  // The callbacks outlive this call, so each checks that the owner still exists and that stopRoll
  // has not ended the roll meanwhile.
  rt->tweens().rotate(*r, {0, 0, -180}, Timers::RollHalfTurn).onComplete([this, r, rt, life] {
    if (life.expired() || !rolling_) return;
    rt->tweens().rotate(*r, {0, 0, -360}, Timers::RollHalfTurn).onComplete([this, life] {
      if (!life.expired() && rolling_) rollDone(true);
    });
  });
}

void CharacterBehaviour::beforeTweens() {
  if (!rolling_) return;
  // Records where physics has put the torso before the tween turns the root and carries it along;
  // pivotOnTorso needs this point.
  if (Rigidbody2D* torso = mp_.torso()) rollPivot_ = torso->transform().position().xy();
}

void CharacterBehaviour::pivotOnTorso() {
  Transform* r = root();
  Rigidbody2D* torso = mp_.torso();
  if (!r || !torso) return;
  // The tween turned the root about its own origin: slide it back so the torso stays where the
  // physics has it, and everything else turns around the torso.
  Vec3 at = torso->transform().position();
  Vec3 p = r->position();
  // If the torso was at (2, 1) and the turn carried it to (3, 1), the root moves by -1 in x and
  // the torso is back where it was.
  r->setPosition({p.x + rollPivot_.x - at.x, p.y + rollPivot_.y - at.y, p.z});
}

void CharacterBehaviour::afterTweens() {
  Transform* r = root();
  Rigidbody2D* torso = mp_.torso();
  if (!rolling_ || !r || !torso) return;
  pivotOnTorso();
  float z = r->eulerAngles().z;
  // Angles wrap, so the shortest signed difference is added up: from 10 to 350 degrees counts as
  // -20, not 340.
  rollTurned_ += std::remainder(z - rollLastAngle_, 360.f);
  rollLastAngle_ = z;
  // The upright hold turns with the root, so it does not pull against the roll. The body's angle
  // comes back from the turned root within half a turn, so the target is taken nearest to it.
  float bodyAngle = std::remainder(torso->transform().eulerAngles().z, 360.f);
  // With the body at 170 and a hold of -185, the difference of -355 reduces to 5 and the target is
  // 175: the same direction, without nearly a full turn of pull.
  float target = bodyAngle + std::remainder(rollHoldBase_ + rollTurned_ - bodyAngle, 360.f);
  for (auto& j : mp_.relativeJoint)
    if (auto* h = dynamic_cast<RelativeJoint2D*>(j.get())) h->setAngularOffset(target);
}

void CharacterBehaviour::stopRoll() {
  if (!rolling_) return;
  Transform* r = root();
  if (r) mp_.gameObject().scene().runtime().tweens().kill(r);
  // False because the root has not turned since the last afterTweens, so no slide back is due.
  rollDone(false);
}

void CharacterBehaviour::rollDone(bool lastTurn) {
  // Cleared first, so a callback that still arrives finds the roll over.
  rolling_ = false;
  if (lastTurn) pivotOnTorso();  // the tween's last step has just turned the root
  if (Transform* r = root()) {
    // The root goes back to rest; each part keeps the pose the roll gave it.
    constexpr int kMaxParts = 16;
    struct Pose {
      Transform* t;
      Vec3 p, e;
    } poses[kMaxParts];
    int n = 0;
    // World poses are saved before the root is reset, since moving a parent moves its children.
    // Only the first 16 direct children are kept in place.
    for (Transform* c : r->children())
      if (n < kMaxParts) poses[n++] = {c, c->position(), c->eulerAngles()};
    Vec3 p = r->position();
    r->setPosition({0, 0, p.z});
    r->setEulerAngles({0, 0, 0});
    for (int i = 0; i < n; ++i) {
      poses[i].t->setPosition(poses[i].p);
      poses[i].t->setEulerAngles(poses[i].e);
    }
  }
  // The joints are aimed at upright again from the angle just written back; anything short of half
  // a turn gives 0.
  if (Rigidbody2D* torso = mp_.torso())
    for (auto& j : mp_.relativeJoint)
      if (auto* h = dynamic_cast<RelativeJoint2D*>(j.get()))
        h->setAngularOffset(uprightNear(std::remainder(torso->transform().eulerAngles().z, 360.f)));
  // A roll cut short by another state, such as a knock-out, must not have that state replaced.
  if (mp_.aniNV == NV::Rota) pickRandomActivity();
}

void CharacterBehaviour::RunMove(float speed) {
  // A wider reach than the normal 1.2 lets feet well off the floor count as grounded, so the
  // scared run is not interrupted; calmDown restores it.
  mp_.groundRadius = 4;
  ISGound();
  if (mp_.checkGroundL && mp_.checkGroundR) walkTorso(speed, Ulit::Walk_fast.data());
}

void CharacterBehaviour::walkTorso(float speed, const char* anim) {
  Rigidbody2D* torso = mp_.torso();
  if (!torso) return;
  if (torso->constraints() != RigidbodyConstraints::FreezePositionY)
    torso->setConstraints(RigidbodyConstraints::FreezePositionY);
  Vec3 p = torso->transform().position();
  // Within the tolerance the height is left alone, because setting the transform teleports the
  // body.
  if (std::fabs(p.y - mp_.WalkHeight) > 1e-3f) torso->transform().setPosition({p.x, mp_.WalkHeight, p.z});
  mp_.floorHold(false);
  if (torso->bodyType() == BodyType::Kinematic) torso->setBodyType(BodyType::Dynamic);
  for (Rigidbody2D* f : mp_.feet())  // the feet follow the torso on their springs
    if (f && f->bodyType() == BodyType::Kinematic) f->setBodyType(BodyType::Dynamic);
  AniHand(speed, anim);
}

void CharacterBehaviour::AniHand(float speed, const char* anim) {
  if (FrameAnimator* a = mp_.anitorS.get(); a && a->isActiveAndEnabled()) mp_.playPose(anim);
  // The pose is recorded even when no active animator can play it.
  mp_.pose = anim;
  mp_.freezeFeetRotation();
  // Only the sideways speed is replaced; the vertical speed stays with the physics.
  if (Rigidbody2D* torso = mp_.torso()) torso->setVelocity({speed, torso->velocity().y});
}

void CharacterBehaviour::ISGound() {
  PhysicsWorld* world = PhysicsWorld::current();
  auto onFloor = [&](Rigidbody2D* f) {
    // Without a world or a foot the answer is false, so the movements that ask for ground do
    // nothing.
    return world && f && world->overlapCircle(f->position(), mp_.groundRadius, mp_.whatIsGround) != nullptr;
  };
  mp_.checkGroundL = onFloor(mp_.footLeft());
  mp_.checkGroundR = onFloor(mp_.footRight());
}

// dir is -1 for left or 1 for right, with a reach of 5 units from the torso; an empty layer mask
// means no walls at all.
bool CharacterBehaviour::wallAt(float dir) const {
  PhysicsWorld* world = PhysicsWorld::current();
  Rigidbody2D* torso = mp_.torso();
  if (!world || !torso || mp_.DeffenGround == 0) return false;
  return static_cast<bool>(world->raycast(torso->position(), {dir, 0}, 5.f, mp_.DeffenGround));
}

}  // namespace bk
