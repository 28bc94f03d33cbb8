/*
 * Enabling the component starts the whole run: a first wait, the pin effect, a short second wait,
 * then the blast and the return to the pool. The blast time is also stored, so that the remaining
 * fuse can be reported without asking the sequence.
 */
#include "game/weapons/explosives/BombStatus.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"

namespace bk {

void BombStatus::awake() {
  DamageData = DataDamage::Load(index_Level);
  if (!boxAudio) boxAudio = gameObject().getComponent<AudioSource>();
}

void BombStatus::onEnable() {
  // Must add up to the same waits as EventBomb, or fuseLeft drifts from the real blast: by default
  // 2.5 + 0.2 = 2.7 s from now.
  blastAt_ = Time::time() + Muntices + kPinToBlast;
  startSequence(EventBomb());
}

Sequence BombStatus::EventBomb() {
  co_await Seconds(Muntices);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFChotLuuDan(transform());
  co_await Seconds(kPinToBlast);
  ActionBomb();
}

void BombStatus::ActionBomb() {
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFboom(transform());
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
  blast_.Explode(transform().position(), radio, Force, DamageData.damage, RadialBlast::Parts::Hurt,
                 [this](const RadialBlast::Hit& h) {
                   // Off again, so the grenade comes back from the pool unarmed.
                   if (h.body) setEnabled(false);
                 });
  AchievmentS();
  RadialBlast::unmute();
  GameObject& g = gameObject();
  // The blast's own consequences may already have taken the grenade out of play, so it is
  // despawned only while still active.
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

void BombStatus::onCollisionEnter(const Contact&) {
  if (SoundManager::Ins) SoundManager::Ins->PlaySource(boxAudio.get());
}

// Subtracted in double and narrowed afterwards, so a large clock value does not cost the small
// difference its precision.
float BombStatus::fuseLeft() const { return static_cast<float>(blastAt_ - Time::time()); }

bool BombStatus::snapshot(nlohmann::json& out) const {
  out["armed"] = true;
  out["fuseLeft"] = fuseLeft();
  out["Muntices"] = Muntices;
  out["radio"] = radio;
  out["damage"] = DamageData.damage;
  return true;
}

}  // namespace bk
