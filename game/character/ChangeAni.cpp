/*
 * Switches the character between a looping skeletal show and the physics ragdoll. The shared
 * Ulit::ListChangeCharSpriteS event leads to EventActive, which hides the ragdoll's looks, shows
 * the current figure and starts the show if none is running. A tap or the end of the show goes
 * through wakeUp to ActionAtive, which reverses this and throws the ragdoll up. isActiveAni
 * records which form is showing and keeps one show from handing over twice.
 */
#include "game/character/ChangeAni.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/MousePos.hpp"
#include "game/character/RotationBody.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

// The show: clip index and how long it plays, looping. The last clip plays on until the hand-over.
struct Step {
  int clip;
  float seconds;
};
// The steps add up to 13.5 s, after which show() hands over unless a tap or damage did so earlier.
constexpr Step kShow[] = {{0, 0.3f}, {5, 5.1f}, {1, 1.3f}, {4, 1.7f}, {2, 1.3f}, {4, 2.5f}, {2, 1.3f}};
constexpr int kLastClip = 4;

}  // namespace

void ChangeAni::awake() {
  Ins = this;
  // Subscribed, and the collider found, before the event is fired below, so that this component's
  // own EventActive runs too and can enable the collider.
  Ulit::ListChangeCharSpriteS.add(this, [this] { EventActive(); });
  if (!collider) collider = gameObject().getComponent<Collider2D>();
  Ulit::ListChangeCharSpriteS.fire();
  ResetTorso();
}

void ChangeAni::onEnable() {
  if (GameObject* f = figure() ? &figure()->gameObject() : nullptr) f->setActive(true);
  isActiveAni = true;
  startShow();
}

void ChangeAni::ResetTorso() {
  Rigidbody2D* rb = rigisBody.get();
  if (!rb) return;
  if (MousePos* mp = MousePos::Ins) mp->standAtHome(TorsoHome);
  rb->setVelocity({0, 0});
  rb->setAngularVelocity(0);
  rb->transform().setPosition({TorsoHome.x, TorsoHome.y, 0});
  rb->transform().setEulerAngles({0, 0, 0});
  // Frozen last, once position, rotation and speeds are set; the torso then stays at home until
  // ActionAtive lifts the constraints.
  rb->setConstraints(RigidbodyConstraints::FreezeAll);
}

const std::string& ChangeAni::clip(size_t i) const {
  // A static empty string, so the returned reference stays valid for an index out of range.
  static const std::string none;
  return i < animations.size() ? animations[i] : none;
}

// Looked up on each call from the stored character number, so it follows a change of character
// without any cached pointer to refresh.
SkeletonAnimation* ChangeAni::figure() const {
  GameObject* holder = SkeleTonAni.get();
  Transform* t = holder ? holder->transform().child(SaveData::GetNumbCharacter()) : nullptr;
  return t ? t->gameObject().getComponent<SkeletonAnimation>() : nullptr;
}

std::string ChangeAni::currentAnimation() const {
  SkeletonAnimation* f = figure();
  return f && f->gameObject().activeInHierarchy() ? f->currentAnimation() : std::string();
}

bool ChangeAni::showRunning() const { return show_ && gameObject().scene().runtime().sequences().running(show_); }

void ChangeAni::startShow() {
  // Two shows running at once would overwrite each other's clips.
  if (showRunning()) stopSequence(show_);
  show_ = startSequence(show());
}

Sequence ChangeAni::show() {
  for (const Step& s : kShow) {
    // The figure is fetched anew at each step, so a character changed in mid-show carries on with
    // the remaining clips.
    if (SkeletonAnimation* f = figure()) f->setAnimation(0, clip(s.clip), true);
    co_await Seconds(s.seconds);
  }
  if (SkeletonAnimation* f = figure()) f->setAnimation(0, clip(kLastClip), true);
  // An early hand-over does not stop this sequence; the flag keeps its end from tossing a ragdoll
  // that is already live.
  if (isActiveAni) wakeUp();
}

void ChangeAni::wakeUp() {
  // The controller starts out asleep; a ragdoll that takes over without a hit wakes up idle (a
  // hit makes it idle by itself).
  if (MousePos::Ins) MousePos::Ins->StatusIdle();
  ActionAtive();
}

void ChangeAni::showLooks(bool on) {
  for (Ref<GameObject>* r :
       {&Body, &Head, &HatHead, &HairHead, &EeysHead, &MoutHead, &HandL, &HandR, &FootL, &FootR, &LineDay})
    SetActive(*r, on);
}

void ChangeAni::ActionAtive() {
  // Cleared first, so a further tap or the end of the show finds the hand-over already done.
  isActiveAni = false;
  showLooks(true);
  ActionAtiveChar();
  ActiveOnEnableNV();
  MousePos* mp = MousePos::Ins;
  if (mp) mp->CheckThungRac = true;
  if (Rigidbody2D* rb = rigisBody.get()) {
    // The whole ragdoll goes up as one, feet and all: the torso alone would share its speed with
    // the rest and only kick the legs up.
    Vec2 toss{rb->position().x + TossVelocity.x, TossVelocity.y};
    // Constraints and body type come before the velocity, since a frozen or kinematic part would
    // not fly freely. With the default TossVelocity, a torso at x = 3 sends each part off at (3,
    // 80).
    auto throwUp = [toss](Rigidbody2D* part) {
      if (!part) return;
      part->setConstraints(RigidbodyConstraints::None);
      if (part->bodyType() != BodyType::Dynamic) part->setBodyType(BodyType::Dynamic);
      part->setVelocity(toss);
    };
    throwUp(rb);
    if (mp)
      for (Rigidbody2D* part : mp->limbsAndHead()) throwUp(part);
  }
  // The collider is on only while the figure shows; EventActive enables it again.
  if (Collider2D* c = collider.get()) c->setEnabled(false);
}

void ChangeAni::ActionAtiveChar() {
  if (SkeletonAnimation* f = figure()) f->gameObject().setActive(false);
}

void ChangeAni::EventActive() {
  isActiveAni = true;
  showLooks(false);
  // Every figure is hidden before the current one is shown, so the previous character's figure
  // does not stay on screen.
  if (GameObject* holder = SkeleTonAni.get())
    for (int i = 0; i < holder->transform().childCount(); ++i)
      holder->transform().child(i)->gameObject().setActive(false);
  if (SkeletonAnimation* f = figure()) f->gameObject().setActive(true);
  if (Collider2D* c = collider.get()) c->setEnabled(true);
  if (MousePos* mp = MousePos::Ins) {
    mp->CheckThungRac = false;
    mp->timeRanDom = 0;
  }
  // A restored character shows its figure again; the show hands over once more when it ends.
  if (isActiveAndEnabled() && !showRunning()) startShow();
}

void ChangeAni::ActiveOnEnableCharacAni() { Ulit::ListChangeCharSpriteS.fire(); }

void ChangeAni::ActiveOnEnableNV() { Ulit::listActionOnEnables.fire(); }

void ChangeAni::onPointerDown(const PointerEvent& e) {
  // Ignored once the ragdoll is live, which either flag can tell.
  if (!isActiveAni || (MousePos::Ins && MousePos::Ins->CheckThungRac)) return;
  if (MainUi::Ins && MainUi::Ins->IsClick) return;
  if (RotationBody* head = RotationBody::Ins)
    if (GameObject* fx = head->FX_Electro.get()) fx->setActive(false);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFHitMouse(e.world.x, e.world.y, 0);
  wakeUp();
}

bool ChangeAni::snapshot(nlohmann::json& out) const {
  out["isActiveAni"] = isActiveAni;
  out["character"] = SaveData::GetNumbCharacter();
  out["animation"] = currentAnimation();
  out["showRunning"] = showRunning();
  // The torso values appear only when a torso is set, so a reader of the snapshot must allow for
  // missing keys.
  if (Rigidbody2D* rb = rigisBody.get()) {
    out["torsoY"] = rb->position().y;
    out["torsoVy"] = rb->velocity().y;
  }
  return true;
}

}  // namespace bk
