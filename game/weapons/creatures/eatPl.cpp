/*
 * Runs the shark's hunt as a cycle gated by isCollider. While the gate is open, update() probes to
 * the left and draws in what it hits, and a touching body part makes begin() close the gate and
 * start the swallow() sequence. That sequence feeds the model's pieces in one after another, with
 * pieceEaten() dealing the damage as each arrives, then shows the character, rests and reopens the
 * gate. swallowing_ tells onDisable() whether there is a hidden character to bring back.
 */
#include "game/weapons/creatures/eatPl.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/BodyParent.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/CharacterHome.hpp"
#include "game/character/HandRotationBody.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/LegRotationBody.hpp"
#include "game/character/RotationBody.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
constexpr float kSuck = 0.05f;
}

void eatPl::onEnable() {
  // A model left on this shark when it was put away mid-swallow is already back in the pool.
  if (GameObject* m = model_.get(); m && !m->activeSelf() && m->transform().parent() == &transform())
    m->transform().setParent(nullptr);
  model_.reset();
  swallowing_ = resting_ = false;
  // Both counters run from the latest enabling, not over the life of the pooled object.
  swallows_ = eaten_ = 0;
  isCollider = true;
  play("Idle2", true);
}

void eatPl::onDisable() {
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = false;
  if (swallowing_) {
    // Put away mid-swallow: the character must not stay hidden, nor the model ride in the pool.
    CharacterHome::Show(true);
    SetActive(model_, false);
  }
  // Cleared last, because the check above needs the old value. From here on, a bite tween that
  // still completes is turned away by pieceEaten().
  swallowing_ = resting_ = false;
}

void eatPl::update() {
  if (!isCollider) return;
  PhysicsWorld* world = PhysicsWorld::current();
  Vec3 at = transform().position();
  // Without a physics world the hit is emptied, so a stale one from an earlier frame cannot keep
  // pulling.
  hit2D = world ? world->raycast(at.xy(), {-1, 0}, Reach, layerMask) : RaycastHit2D{};
  if (hit2D) {
    play("atk_mouth_open", false);
    Transform& t = hit2D.collider->gameObject().transform();
    Vec3 p = t.position();
    // Each frame closes 5% of the remaining gap: a part 4 units away moves 0.2, then 0.19, so the
    // pull weakens as it nears. Depth is set to 0.
    t.setPosition({p.x + (at.x - p.x) * kSuck, p.y + (at.y - p.y) * kSuck, 0});
  } else {
    play("Idle2", true);
  }
}

void eatPl::onTriggerEnter(const Contact& c) {
  GameObject* g = c.other;
  if (!g || !isCollider) return;
  // Limbs are tested first, so a part that has both a limb component and RotationBody is swallowed
  // as a limb.
  if (g->getComponent<HandRotationBody>() || g->getComponent<LegRotationBody>()) begin(false, g);
  else if (g->getComponent<RotationBody>()) begin(true, g);
}

void eatPl::begin(bool head, GameObject* part) {
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = true;
  play("atk", true);
  // The gate closes before the sequence starts, so a second part touching in the same step cannot
  // begin another swallow.
  isCollider = false;
  swallowing_ = true;
  target_ = part->name();
  if (ChangeAni::Ins) ChangeAni::Ins->ActionAtive();
  CharacterHome::Show(false);
  // A roll from 0 to 10 picks the first list when above 5, so both lists come up about equally
  // often.
  bool first = Random::range(0.f, 10.f) > 5;
  if (head) startSequence(first ? StatusThree() : StatusFour());
  else startSequence(first ? StatusOne() : StatusTwo());
}

Sequence eatPl::StatusOne() { return swallow(List::HandFootOne); }
Sequence eatPl::StatusTwo() { return swallow(List::HandFootTwo); }
Sequence eatPl::StatusThree() { return swallow(List::HeadOne); }
Sequence eatPl::StatusFour() { return swallow(List::HeadTwo); }

// Each live piece holds the loop for 0.5 s, and its second move overlaps the next piece's first.
// With three pieces the character is back after 0.1 + 3 x 0.5 + 1.5 = 3.1 s, and the gate reopens
// 3 s later, at 6.1 s. Null pieces cost no time.
Sequence eatPl::swallow(List which) {
  co_await Seconds(0.1f);
  CharacterHome::PutBack();
  GameObject* model = CreateFix::Ins ? CreateFix::Ins->CreateBody() : nullptr;
  if (model) model->transform().setParent(&transform(), true);
  // Kept in a member so that onDisable() can put the model away if the swallow is cut short.
  model_ = model;
  BodyParent* parts = model ? model->getComponent<BodyParent>() : nullptr;
  // Gives the reference below something valid to bind to when there is no model or no BodyParent;
  // the loop is then skipped but the waits still run.
  static const std::vector<Ref<GameObject>> none;
  const std::vector<Ref<GameObject>>& list = !parts                       ? none
                                             : which == List::HandFootOne ? parts->ListHandFoot_One
                                             : which == List::HandFootTwo ? parts->ListHandFoot_Two
                                             : which == List::HeadOne     ? parts->ListHead_One
                                                                          : parts->ListHead_Two;
  TweenManager& tw = gameObject().scene().runtime().tweens();
  for (size_t i = 0; i < list.size(); ++i) {
    GameObject* piece = list[i].get();
    if (!piece) continue;
    tw.move(piece->transform(), transform().position() - Vec3{0.5f, 0, 0}, 0.5f);
    co_await Seconds(0.5f);
    // The piece may have gone during the wait, so it is looked up again. The callback holds a Ref
    // for the same reason.
    if (!(piece = list[i].get())) continue;
    Ref<GameObject> bite(piece);
    tw.move(piece->transform(), transform().position(), 0.5f).onComplete([this, bite] {
      if (GameObject* p = bite.get()) pieceEaten(p);
    });
    if (Transform* skin = piece->transform().child(0)) tw.scale(*skin, 0.f, 0.5f);
  }
  // The last piece is still on its way in and needs 0.5 s of this wait. swallowing_ must stay true
  // until it lands, or its bite would not count.
  co_await Seconds(1.5f);
  CharacterHome::Show(true);
  swallowing_ = false;
  resting_ = true;
  play("Idle2", true);
  ActionEffectDestroys();
  ++swallows_;
  co_await Seconds(3);
  // The model leaves the shark before the gate opens, so a new swallow cannot overwrite model_
  // while the old one is still out.
  returnModel();
  resting_ = false;
  isCollider = true;
  if (MainUi::Ins) MainUi::Ins->IsBoomHatNhan = false;
}

void eatPl::pieceEaten(GameObject* piece) {
  // A bite of a swallow that was cut short by putting the shark away does not count.
  if (!swallowing_ || !gameObject().activeInHierarchy()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionCaMap(1);
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->DelayTimes(1);
  if (HpBodyCTL::takeDame) HpBodyCTL::takeDame(PieceDamage);
  // Freezing the position keeps physics from carrying the eaten piece out of the mouth.
  if (auto* rb = piece->getComponent<Rigidbody2D>()) rb->setConstraints(RigidbodyConstraints::FreezePosition);
  ++eaten_;
}

void eatPl::returnModel() {
  GameObject* m = model_.get();
  // Only a model that is still active is despawned; one already put away just has its reference
  // dropped.
  if (m && m->activeSelf()) gameObject().scene().runtime().pool().despawn(m, 0, {.unparent = true});
  model_.reset();
}

void eatPl::ActionEffectDestroys() { Ulit::listEffectDestroys.fire(); }

void eatPl::play(const char* name, bool loop) {
  if (SkeletonAnimation* s = skeletonGit.get()) s->setAnimationIfChanged(name, loop);
}

const char* eatPl::phase() const {
  if (swallowing_) return "swallowing";
  return resting_ ? "resting" : "roaming";
}

bool eatPl::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["isCollider"] = isCollider;
  out["targetPart"] = target_;
  out["swallows"] = swallows_;
  out["piecesEaten"] = eaten_;
  GameObject* m = model_.get();
  out["bodyModel"] = m && m->activeInHierarchy();
  const SkeletonAnimation* s = skeletonGit.get();
  out["animation"] = s ? s->currentAnimation() : "";
  return true;
}

}  // namespace bk
