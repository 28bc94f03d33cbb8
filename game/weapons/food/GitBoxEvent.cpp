/*
 * Runs the popcorn box from spawn to burst. onEnable restores the box and starts a timed sequence
 * that only switches animations and lifts the box; the burst itself waits for the skeleton's "No"
 * event, which HandleEvent turns into a push and a scatter. Scattered pieces go onto MainGame's
 * ListNgo, which onDisable shortens.
 */
#include "game/weapons/food/GitBoxEvent.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/EventData.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/weapons/food/FoodBlast.hpp"

namespace bk {

namespace {

// Returns the oldest `count` entries (those still in the scene) and drops them from the list.
void trim(std::vector<Ref<GameObject>>& list, size_t count) {
  for (size_t i = 0; i < count && i < list.size(); ++i) MainGame::returnIfActive(list[i].get());
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
}

}  // namespace

// skeletonGit is not looked up here, so it must be assigned before this runs, or the box never
// hears its burst event.
void GitBoxEvent::awake() {
  rb2d = gameObject().getComponent<Rigidbody2D>();
  Collider = gameObject().getComponent<Collider2D>();
  if (SkeletonAnimation* s = skeletonGit.get())
    s->onEvent([this](const std::string& name, const EventData& e) { HandleEvent(name, e); });
}

// Undoes what ActionBongNgo switched off, so a reused box is solid, falls again and shows its
// first child.
void GitBoxEvent::onEnable() {
  burst = false;
  if (Collider2D* c = Collider.get()) c->setEnabled(true);
  if (Rigidbody2D* rb = rb2d.get()) {
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity({0, 0});
  }
  if (Transform* first = transform().child(0)) first->gameObject().setActive(true);
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, "Idle", true);
  startSequence(AwaitAni());
}

void GitBoxEvent::onDisable() {
  MainGame* mg = MainGame::Ins;
  if (!mg) return;
  if (mg->ListNgo.size() > 50) trim(mg->ListNgo, 50);
  // Tested on what the first trim left: 620 entries drop to 570, then to 470, while 60 drop to 10
  // and stop there.
  if (mg->ListNgo.size() >= 500) trim(mg->ListNgo, 100);
}

Sequence GitBoxEvent::AwaitAni() {
  co_await Seconds(3);
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimation(0, "Boom", false);
  co_await Seconds(1.5f);
  if (Runtime* rt = Runtime::current()) {
    Vec3 p = transform().position();
    rt->tweens().move(transform(), {p.x, p.y + 2, p.z}, 0.2f);
  }
}

void GitBoxEvent::HandleEvent(const std::string& name, const EventData&) {
  if (name != "No" || burst) return;
  // Set before the effects; a repeated "No" is ignored until onEnable clears it.
  burst = true;
  ActionBomb();
  ActionBongNgo();
  if (SoundManager::Ins) SoundManager::Ins->ActionBongNgo(1);
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(30);
}

void GitBoxEvent::ActionBomb() { FoodBlast::Push(transform().position().xy(), radius, force, kPartDamage, false); }

void GitBoxEvent::ActionBongNgo() {
  CreateFix* f = CreateFix::Ins;
  MainGame* mg = MainGame::Ins;
  Vec3 p = transform().position();
  auto scatter = [&](GameObject* k) {
    if (k && mg) MainGame::addOnce(mg->ListNgo, k);
  };
  if (f) {
    for (int i = 0; i < NumberHatNgo; ++i) scatter(f->CreateHatNgo(p.x, p.y, p.z));
    for (int i = 0; i < NumberBongNgo; ++i) scatter(f->CreateBongNgo(p.x, p.y, p.z));
  }
  // Runs even when nothing could be scattered. With its collider off the box would drop through
  // the floor, so the body also turns kinematic and stops. Only the first child is hidden; the box
  // object stays active.
  if (Collider2D* c = Collider.get()) c->setEnabled(false);
  if (Rigidbody2D* rb = rb2d.get()) {
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
  }
  if (Transform* first = transform().child(0)) first->gameObject().setActive(false);
}

bool GitBoxEvent::snapshot(nlohmann::json& out) const {
  const SkeletonAnimation* s = skeletonGit.get();
  out["animation"] = s ? s->currentAnimation() : "";
  out["burst"] = burst;
  return true;
}

}  // namespace bk
