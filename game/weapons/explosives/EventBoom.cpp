/*
 * Takes a cluster bomb from its appearance to its split. onEnable plays the idle animation and
 * starts a timed sequence that switches to the swell; the split itself hangs on the animation's
 * event, which reaches ActionBoom through HandleEvent, and not on the timer. Bombs hold a place in
 * MainGame's ListClumberBoom: HandleEvent frees one on a split, and onDisable does it for a bomb
 * that went without splitting, with split_ telling the two cases apart.
 */
#include "game/weapons/explosives/EventBoom.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/EventData.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"

namespace bk {

void EventBoom::awake() {
  if (!skeletonGit) skeletonGit = gameObject().getComponent<SkeletonAnimation>();
  if (!boxAudio) boxAudio = gameObject().getComponent<AudioSource>();
  // Hooked up here and not in onEnable, which runs again for a pooled bomb: a second handler would
  // split it twice.
  if (SkeletonAnimation* s = skeletonGit.get())
    s->onEvent([this](const std::string&, const EventData& e) { HandleEvent(0, e); });
}

void EventBoom::onEnable() {
  split_ = false;
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, "Idle", true);
  startSequence(AwaitAni());
}

Sequence EventBoom::AwaitAni() {
  co_await Seconds(kIdleSeconds);
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, "Boom", false);
  co_await Seconds(kBoomSeconds);
  if (!gameObject().activeInHierarchy()) co_return;
  if (SoundManager::Ins) SoundManager::Ins->BoomStatus(1);
  if (CreateEffect::Ins) CreateEffect::Ins->CFFboom(transform());
}

void EventBoom::HandleEvent(int, const EventData& e) {
  if (e.name != kSplitEvent) return;
  ActionBoom();
  if (MainGame* mg = MainGame::Ins; mg && !mg->ListClumberBoom.empty())
    mg->ListClumberBoom.erase(mg->ListClumberBoom.begin());
}

void EventBoom::ActionBoom() {
  // Set ahead of the despawn, so that onDisable finds it and leaves the list alone; otherwise one
  // bomb could give up two places.
  split_ = true;
  Vec3 p = transform().position();
  // A bomb at x 4 scatters its children between x 2 and 5: the spread reaches farther left than
  // right.
  if (CreateFix* f = CreateFix::Ins)
    for (int i = 0; i < NumberBoom; ++i)
      f->CreateLuuDanDo(p.x + Random::range(-2.f, 1.f), p.y + Random::range(-1.f, 1.f), 0);
  GameObject& g = gameObject();
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

void EventBoom::onDisable() {
  // Taken away before it split (the scene cleared, a prop cap): its place in the list goes with
  // it, or four such bombs would bar every later one.
  if (split_) return;
  MainGame* mg = MainGame::Ins;
  if (!mg) return;
  auto& list = mg->ListClumberBoom;
  auto it =
      std::find_if(list.begin(), list.end(), [this](const Ref<GameObject>& r) { return r.get() == &gameObject(); });
  if (it != list.end()) list.erase(it);
}

void EventBoom::onCollisionEnter(const Contact&) {
  if (SoundManager::Ins) SoundManager::Ins->PlaySource(boxAudio.get());
}

bool EventBoom::snapshot(nlohmann::json& out) const {
  SkeletonAnimation* s = skeletonGit.get();
  out["animation"] = s ? s->currentAnimation() : std::string();
  out["NumberBoom"] = NumberBoom;
  return true;
}

}  // namespace bk
