/*
 * The bomb claims parts of the scene in two steps, the touches and voice when enabled, the time
 * scale and character when it detonates, and returns them all in giveBack. The end of the
 * sequence, onDisable and onDestroy each lead there, and holds_ lets only the first of them act. A
 * new claim therefore needs its release in giveBack as well.
 */
#include "game/weapons/explosives/BoomHatNhan.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/CharacterHome.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
// The visible part is the first child, so it can be hidden at the blast while the bomb itself
// stays active to run its sequence. Gives null when there is no child.
GameObject* look(Transform& t) {
  Transform* c = t.child(0);
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

void BoomHatNhan::awake() {
  if (!rigi) rigi = gameObject().getComponent<Rigidbody2D>();
}

void BoomHatNhan::onEnable() {
  phase_ = "falling";
  detonated_ = false;
  holds_ = true;
  if (GameObject* l = look(transform())) l->setActive(true);
  if (SoundManager::Ins) SoundManager::Ins->AduioCharacter = false;
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = true;
  if (Rigidbody2D* rb = rigi.get()) {
    // The last landing left a pooled bomb Kinematic, so it has to become Dynamic before it can
    // fall again.
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity(-transform().up().xy() * Speed);
  }
}

void BoomHatNhan::onTriggerEnter(const Contact& c) {
  if (detonated_ || !c.other || c.other->tag() != Ulit::Ground) return;
  detonate();
}

void BoomHatNhan::detonate() {
  detonated_ = true;
  // It has landed: it stays where it hit while its sequence runs.
  if (Rigidbody2D* rb = rigi.get()) rb->setBodyType(BodyType::Kinematic);
  if (CreateFix::Ins) Skele = CreateFix::Ins->CreateSkeleton();
  // The figure stands where the character stood.
  if (GameObject* s = Skele.get(); s && Body::Ins) {
    // Read before ActionBomb, whose PutBack returns the character to its starting pose.
    Vec3 at = Body::Ins->transform().position();
    s->transform().setPosition({at.x, at.y, s->transform().position().z});
  }
  ActionBomb();
  ActionEffectDestroys();
  startSequence(AwaitAction());
  if (GameObject* l = look(transform())) l->setActive(false);
  if (SoundManager::Ins) SoundManager::Ins->ActionHatNhan(1);
  CharacterHome::Show(false);
  HpBodyCTL::takeDame(kDamage);
}

void BoomHatNhan::ActionBomb() {
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(100);
  // Pushes without damage; detonate takes the 20 points once, separately, so they do not depend on
  // how many parts the blast reaches.
  blast_.Explode(transform().position(), radio, Force, 0, RadialBlast::Parts::PushOnly);
  CharacterHome::PutBack();
  AchievmentS();
}

void BoomHatNhan::ActionEffectDestroys() { Ulit::listEffectDestroys.fire(); }

// The waits count game time, so they last longer for the player: 0.5 / 0.35 is about 1.4 s and 3 /
// 0.5 is 6 s, roughly 7.4 s altogether.
Sequence BoomHatNhan::AwaitAction() {
  phase_ = "flash";
  Time::setTimeScale(kFirstScale);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFBoomHatNhan(transform());
  co_await Seconds(kFirstWait);
  phase_ = "slow";
  Time::setTimeScale(kThenScale);
  co_await Seconds(kThenWait);
  phase_ = "done";
  // Runs before the despawn; when that disables the bomb, onDisable calls giveBack again and finds
  // holds_ already false.
  giveBack();
  GameObject& g = gameObject();
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

void BoomHatNhan::giveBack() {
  if (!holds_) return;
  holds_ = false;
  if (GameObject* s = Skele.get()) GameObject::destroy(s);
  Skele.reset();
  // A bomb removed while still falling has not changed the time scale or hidden the character, so
  // both are left alone.
  if (detonated_) {
    Time::setTimeScale(1);
    CharacterHome::Show(true);
  }
  // A knock-out during the blast has taken the scene for its own sequence; its panel gives it back.
  bool knockedOut = HpBodyCTL::Ins && HpBodyCTL::Ins->HPCurrent <= HpBodyCTL::KnockOutHp;
  if (MainUi::Ins && !knockedOut) MainUi::Ins->IsBoomHatNhan = false;
  if (SoundManager::Ins) SoundManager::Ins->AduioCharacter = true;
}

void BoomHatNhan::onDisable() { giveBack(); }
void BoomHatNhan::onDestroy() { giveBack(); }

bool BoomHatNhan::snapshot(nlohmann::json& out) const {
  out["phase"] = phase_;
  out["timeScale"] = Time::timeScale();
  out["skeleton"] = Skele.get() != nullptr;
  return true;
}

}  // namespace bk
