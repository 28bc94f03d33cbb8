/*
 * Drives the ragdoll character: finds its bodies, switches it between standing and limp, and runs
 * the knock-out and revive. Each frame the finger steps before the behaviour machine's pre-tween
 * pass, and the post-tween pass follows in the late update; physics steps reach the machine only
 * while `CheckThungRac` is set. `CheckStatus` records that the standing joints are off, and both
 * switching methods test it so that repeated calls leave the joints alone. `bindCharacter` has to
 * run before `start`, which records the standing pose that the revive puts back.
 */
#include "game/character/MousePos.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/RelativeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpringJoint2D.hpp"
#include "game/character/AniMouth.hpp"
#include "game/character/DataDamage.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/RotationBody.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/SiliderHP.hpp"
#include "game/services/API.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

using NV = bk::aniNV;
using SH = bk::AniSoHai;

// The table is indexed by the enum's value, so a new or reordered activity must change both. A
// value outside 0 to 9 gives "?".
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

// Lets a part move freely again: no frozen axes, and no longer held in place by the feet.
void unfreeze(Rigidbody2D* rb) {
  // Only a kinematic body is made dynamic; a body of another type keeps it.
  if (!rb) return;
  if (rb->constraints() != RigidbodyConstraints::None) rb->setConstraints(RigidbodyConstraints::None);
  if (rb->bodyType() == BodyType::Kinematic) rb->setBodyType(BodyType::Dynamic);
}

// Nearest upright angle, so the hold never unwinds whole turns a roll or a tumble left behind.
float uprightNear(float degrees) { return std::round(degrees / 360.f) * 360.f; }

}  // namespace

void MousePos::bindCharacter(GameObject* root) {
  if (!root) return;
  root_ = root;
  // Searches direct children only and returns the first match, so a part nested deeper counts as
  // absent.
  auto find = [root](const char* name) -> GameObject* {
    for (Transform* t : root->transform().children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  };
  GameObject* torsoObj = find("Body");
  objHead = find("Head");
  ParentBody = root;
  rigisBody = torsoObj ? torsoObj->getComponent<Rigidbody2D>() : nullptr;
  rigisFo.clear();
  for (const char* n : {"HandLeft", "HandRight", "FootLeft", "FootRight"}) {
    GameObject* g = find(n);
    // A missing part still takes a slot as null. Skipping it would shift the later ones, and
    // `footLeft` would return the wrong body.
    rigisFo.emplace_back(g ? g->getComponent<Rigidbody2D>() : nullptr);
  }
  whatIsGround = PhysicsLayers::mask({"Ground"});
  DeffenGround = PhysicsLayers::mask({"Wall"});
  if (torsoObj) WalkHeight = torsoObj->transform().position().y;
  // The test also stops a second bind from adding another hold to the torso.
  if (torsoObj && relativeJoint.empty()) {
    // Keeps the torso upright while standing; it pulls on nothing but the angle.
    auto& hold = torsoObj->addComponent<RelativeJoint2D>();
    // With no force allowed, the linear offset cannot drag the torso about; only the torque acts.
    hold.setMaxForce(0);
    hold.setMaxTorque(600);
    hold.setCorrectionScale(0.3f);
    hold.setLinearOffset({0, 0});
    hold.setAngularOffset(0);
    hold.setEnabled(false);  // limp until the first activity stands it up
    relativeJoint.emplace_back(&hold);
  }
}

Rigidbody2D* MousePos::head() const {
  GameObject* h = objHead.get();
  return h ? h->getComponent<Rigidbody2D>() : nullptr;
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
  reportLevelStart();
  // The standing pose, for the revive.
  homeCount_ = 0;
  // Offsets are measured from the torso, so the pose can be rebuilt anywhere. Absent parts are
  // skipped, which is why `homeCount_` and not `kParts` bounds the later loop.
  if (Rigidbody2D* t = torso()) {
    homeTorso_ = t->position();
    for (Rigidbody2D* rb : limbsAndHead())
      if (rb && homeCount_ < kParts) home_[homeCount_++] = {rb, rb->position() - homeTorso_};
  }
}

void MousePos::standUp() {
  Rigidbody2D* t = torso();
  if (!t) return;
  // Keeps the torso 3 units inside the field: with a half width of 21, a body at x = 25 stands up
  // at 18. A position that is not finite falls back to x = 0, and the height is always the
  // recorded one.
  standAtHome({Mathf::clamp(t->position().isFinite() ? t->position().x : 0.f, -FieldHalfWidth + 3, FieldHalfWidth - 3),
               homeTorso_.y});
}

void MousePos::standAtHome(Vec2 at) {
  // A roll still in progress would go on turning the character after the parts are placed, so it
  // ends first.
  stopRoll();
  auto place = [](Rigidbody2D* rb, Vec2 p) {
    // Both velocities are cleared, otherwise the part would carry its old fall or spin into the
    // new pose.
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    rb->transform().setPosition({p.x, p.y, rb->transform().position().z});
    rb->transform().setEulerAngles({0, 0, 0});
  };
  if (Rigidbody2D* t = torso()) place(t, at);
  for (int i = 0; i < homeCount_; ++i)
    if (Rigidbody2D* rb = home_[i].body.get()) place(rb, at + home_[i].offset);
}

// Without a health component the character counts as being at full health.
float MousePos::currentHp() const { return HpBodyCTL::Ins ? HpBodyCTL::Ins->HPCurrent : HpBodyCTL::FullHp; }

// The comparison is strict: health exactly at `AliveHp` is already a knock-out.
bool MousePos::alive() const { return currentHp() > HpBodyCTL::AliveHp; }

void MousePos::update() {
  finger_.step();
  behaviour_.beforeTweens();
}

void MousePos::lateUpdate() { behaviour_.afterTweens(); }

void MousePos::stopRoll() { behaviour_.stopRoll(); }

void MousePos::fixedUpdate() {
  if (CheckThungRac) behaviour_.step();
}

void MousePos::ISGound() { behaviour_.ISGound(); }

void MousePos::StatusIdle() {
  ++statusIdleCalls;
  timeRanDom = 0;
  TimeLoadSoHai = 0;
  if (alive()) {
    aniNV = NV::Idle;
    AniSoHai = SH::None;
  } else {
    // `AniSoHai` is left as it was here; only the living branch resets the scared run.
    aniNV = NV::Die;
  }
}

// ---- Standing and limp ----

void MousePos::EnableRelativeJoint() {
  // Held by the finger it hangs; it stands up again once let go.
  if (!CheckStatus || DragPlayer) return;
  Rigidbody2D* t = torso();
  for (auto& j : relativeJoint)
    if (Joint2D* jj = j.get()) {
      // The target is the whole turn nearest to the current angle: at 700 degrees, 700 / 360
      // rounds to 2 and the hold aims at 720, a correction of 20. Aiming at 0 would spin the torso
      // back almost twice.
      if (auto* r = dynamic_cast<RelativeJoint2D*>(jj); r && t) r->setAngularOffset(uprightNear(t->rotation()));
      jj->setEnabled(true);
    }
  for (auto& j : springJoint2d)
    if (Joint2D* jj = j.get()) jj->setEnabled(true);
  headSpring(true);
  if (RotationBody::Ins) RotationBody::Ins->check = false;
  CheckStatus = false;
}

void MousePos::DisableRelativeJoint() {
  // This and the floor hold are set before `hangLoose`, which returns early when the joints are
  // already off; both must change even then.
  CheckThungRac = false;
  floorHold(true);  // limp: it comes to rest where it lands
  hangLoose();
}

void MousePos::hangLoose() {
  // Already limp, so there is nothing to switch. `CheckThungRac` is untouched here, which keeps
  // the behaviour machine running during a drag.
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
  // These listeners fire twice for a knock-out: at once here, and again in `DieRun` when the wait
  // is over.
  Ulit::listPanelWins.fire();
  startSequence(DieRun());
}

Sequence MousePos::DieRun() {
  co_await Seconds(Random::range(KnockOutPanelMin, KnockOutPanelMax));
  // The flag starts false on each query, so a handler must set it every time it is asked for as
  // long as it wants the panels to wait.
  auto held = [] {
    bool hold = false;
    HoldKnockOutPanels(hold);
    return hold;
  };
  if (held()) co_await Until([held] { return !held(); });
  Ulit::listPanelWins.fire();
  SaveData::SetRate(Mathf::addSaturated(SaveData::GetRate(), 1));
  MainUi* ui = MainUi::Ins;
  // The rate has been counted by now, so a scene without the main UI still records the knock-out.
  if (!ui) co_return;
  bool gift = SiliderHP::Ins && SiliderHP::Ins->OnGitBox;
  // The two objects are opposites: `OnGitBox` shows `ObjKO` and hides `ObjGitBox`, and a missing
  // `SiliderHP` gives the reverse.
  if (GameObject* ko = ui->ObjKO.get()) ko->setActive(gift);
  if (GameObject* box = ui->ObjGitBox.get()) box->setActive(!gift);
}

void MousePos::reportLevelStart() {
  if (API* api = API::Instance) {
    const int n = Mathf::addSaturated(api->GetLevelStart(), 1);
    api->LogShow_LevelStart(n, n);
  }
}

void MousePos::LiveAgain() {
  if (API* api = API::Instance) {
    // The finished round is logged before the next one is started.
    api->LogShow_LevelComplete(Mathf::addSaturated(api->GetLevelCompleteS(), 1), "");
    reportLevelStart();
  }
  if (HpBodyCTL::healths) HpBodyCTL::healths();
  // Read after the refill above; taken earlier it would hold the knocked-out value and send the
  // revive into the `Die` branch.
  hpStart = currentHp();
  if (SiliderHP::fillamoutValue) SiliderHP::fillamoutValue(1);
  if (hpStart > HpBodyCTL::AliveHp) {
    // A burst from eating that knocked the character out left it hidden; revived, it is back.
    if (GameObject* r = root_.get(); r && !r->activeSelf()) r->setActive(true);
    aniNV = NV::Idle;
    AniSoHai = SH::None;
    timeRanDom = 0;
    // Up on its feet at once; the machine itself waits for the next touch or hit.
    standUp();
    // Comes after `standUp`, so the joints engage on parts already in the standing pose. It does
    // nothing while the finger still drags the character.
    EnableRelativeJoint();
    eyesKick(0);
  } else if (HpBodyCTL::Die) {
    HpBodyCTL::Die();
  }
}

// ---- Shared by the finger and the behaviour machine ----

void MousePos::playPose(const char* name) {
  // The request is recorded even when the animator is missing or inactive. A pose already playing
  // is not started again, so repeated calls do not restart it.
  pose = name;
  if (FrameAnimator* a = anitorS.get(); a && a->isActiveAndEnabled() && a->currentState() != name) a->play(name);
}

void MousePos::eyesKick(int ind) {
  eyes = ind;
  if (RotationBody::Ins) RotationBody::Ins->EyesKick(ind);
}

void MousePos::headSpring(bool on) {
  RotationBody* h = RotationBody::Ins;
  if (SpringJoint2D* s = h ? h->spingRotate.get() : nullptr; s && s->enabled() != on) s->setEnabled(on);
}

void MousePos::releaseTorso() {
  // The hold goes off before the body is freed, so that a new floor contact does not freeze it
  // again.
  floorHold(false);
  unfreeze(torso());
}

void MousePos::releaseFeet() {
  floorHold(false);
  for (Rigidbody2D* f : feet()) unfreeze(f);
}

// The flag is inverted: holding on means `isGround` false. Setting it does not free bodies that
// are already kinematic, and it also mutes the foot's exit handler, so the release methods call
// `unfreeze` themselves.
void MousePos::floorHold(bool on) {
  // While the character moves by itself or is carried the feet must not pin it where they land;
  // they would stop it every step it touches the floor.
  for (Rigidbody2D* f : feet())
    if (f)
      if (auto* leg = f->gameObject().getComponent<LegRotationBody>()) leg->isGround = !on;
}

Transform* MousePos::headNode() {
  // Only a node of its own trembles: turning the head's body by hand every step would fight its
  // neck joint.
  RotationBody* h = RotationBody::Ins;
  GameObject* node = h ? h->ObjParenBody.get() : nullptr;
  return node ? &node->transform() : nullptr;
}

void MousePos::freezeFeetRotation() {
  for (Rigidbody2D* f : feet())
    if (f) {
      if (!f->freezeRotation()) f->setFreezeRotation(true);
      // Rotation is written only beyond a small tolerance, so a foot that is already level is not
      // moved every step.
      if (std::fabs(f->transform().eulerAngles().z) > 1e-3f) f->transform().setEulerAngles({0, 0, 0});
    }
}

bool MousePos::snapshot(nlohmann::json& out) const {
  out["aniNV"] = nvName(aniNV);
  out["AniSoHai"] = shName(AniSoHai);
  out["DragPlayer"] = DragPlayer;
  out["CheckThungRac"] = CheckThungRac;
  out["CheckStatus"] = CheckStatus;
  GameObject* g = objHit.get();
  // With no hit object the key is still written, as JSON null.
  out["objHit"] = g ? nlohmann::json(g->name()) : nlohmann::json(nullptr);
  out["timeRanDom"] = timeRanDom;
  out["pose"] = pose;
  out["eyes"] = eyes;
  out["statusIdleCalls"] = statusIdleCalls;
  out["knockOuts"] = knockOuts;
  out["rolling"] = behaviour_.rolling();
  return true;
}

}  // namespace bk
