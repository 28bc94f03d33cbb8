/*
 * Until it meets a body part, the bomb steers itself toward the torso every frame. The first such
 * contact sets isBomb, which stops both the steering and any further contact handling, and starts
 * the fuse sequence. That sequence swaps the ticking sounds, waits, plays the effects and sets off
 * the blast, whose hit callback sends the bomb back to the pool when a body was hit.
 */
#include "game/weapons/explosives/BirdBomb.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void BirdBomb::awake() {
  DamageData = DataDamage::Load(index_Level);
  // A reference that is already set is kept; the lookup only fills an empty one.
  if (!skeletonGit) skeletonGit = gameObject().getComponent<SkeletonAnimation>();
  if (!rigis) rigis = gameObject().getComponent<Rigidbody2D>();
}

void BirdBomb::onEnable() {
  isBomb = false;
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, animations[1], true);
  // The walking sound and the slow tick start at full volume with the fast tick at zero; AwaitIdle
  // reverses all three when the fuse starts.
  SoundMove(1);
  SoundTitCham(1);
  SoundTitNhanh(0);
}

void BirdBomb::onDisable() {
  if (MapRung::Ins) MapRung::Ins->Idle();
}

void BirdBomb::update() {
  if (isBomb) return;
  Transform& t = transform();
  // Speed follows the current facing: at yaw 0 right is +x, giving -3.5, and at yaw 180 it gives
  // +3.5. The vertical part is passed through so that falling still works. The yaw is updated
  // below, so a turn changes the direction of travel one frame later.
  if (Rigidbody2D* rb = rigis.get()) rb->setVelocity({-t.right().x * Speed, rb->velocity().y});
  // Always toward the character: facing left (0) when right of the torso, else right (180).
  float torsoX = Body::Ins ? Body::Ins->transform().position().x : 0;
  float yaw = t.position().x > torsoX ? 0.f : 180.f;
  if (t.eulerAngles().y != yaw) t.setEulerAngles({0, yaw, 0});
}

// Solid and trigger contacts share one handler, and its isBomb test keeps a second contact from
// starting a second fuse.
void BirdBomb::onCollisionEnter(const Contact& c) { touched(c); }
void BirdBomb::onTriggerEnter(const Contact& c) { touched(c); }

void BirdBomb::touched(const Contact& c) {
  if (isBomb || !c.other) return;
  const std::string& tag = c.other->tag();
  if (tag != Ulit::BodyN && tag != Ulit::BodyA) return;
  isBomb = true;
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, animations[2], true);
  startSequence(AwaitIdle());
}

Sequence BirdBomb::AwaitIdle() {
  SoundMove(0);
  SoundTitCham(0);
  SoundTitNhanh(1);
  co_await Seconds(kFuse);
  if (MapRung::Ins) MapRung::Ins->RungStore_Map_Three();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFBirdBomb(transform());
  ActionBomb();
}

void BirdBomb::ActionBomb() {
  blast_.Explode(transform().position(), radio, Force, DamageData.damage, RadialBlast::Parts::HurtKeepVoice,
                 [this](const RadialBlast::Hit& h) {
                   if (h.body) ActionDestroy();
                 });
}

void BirdBomb::ActionDestroy() {
  // Stopped before it goes to the pool, so the next use does not begin with this walk's velocity.
  if (Rigidbody2D* rb = rigis.get()) rb->setVelocity({});
  GameObject& g = gameObject();
  // The blast can report several body hits, each calling this method; a bomb that is already
  // inactive is not despawned again.
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

void BirdBomb::SoundMove(float x) {
  if (SoundManager::Ins) SoundManager::Ins->SourceVolume(Move.get(), x);
}
void BirdBomb::SoundTitCham(float x) {
  if (SoundManager::Ins) SoundManager::Ins->SourceVolume(TiepCham.get(), x);
}
void BirdBomb::SoundTitNhanh(float x) {
  if (SoundManager::Ins) SoundManager::Ins->SourceVolume(TiepNhanh.get(), x);
}

bool BirdBomb::snapshot(nlohmann::json& out) const {
  SkeletonAnimation* s = skeletonGit.get();
  out["isBomb"] = isBomb;
  out["phase"] = isBomb ? "ticking" : "walking";
  out["animation"] = s ? s->currentAnimation() : std::string();
  return true;
}

}  // namespace bk
