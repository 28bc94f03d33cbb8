/*
 * Letting go of the plunger starts two things side by side: a tween chain that moves the plunger
 * and then sends the detonator away, and a sequence that lights the charges one by one. The two do
 * not wait for each other. onEnable resets what both leave behind, so a pooled detonator starts
 * afresh.
 */
#include "game/weapons/explosives/ClickTNT.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/play/MainGame.hpp"
#include "game/weapons/explosives/TNT.hpp"

namespace bk {

void ClickTNT::awake() {
  Transform* p = plunger();
  // Recorded once, before any press has moved the plunger; onEnable puts it back here after a
  // press that was cut short.
  if (p) plungerRest_ = p->localPosition();
  if (!spriteRenderer && p) spriteRenderer = p->gameObject().getComponent<SpriteRenderer>();
}

Transform* ClickTNT::plunger() const { return transform().child(0); }

void ClickTNT::tint(bk::Color c) {
  if (SpriteRenderer* sr = spriteRenderer.get()) sr->color = c;
}

void ClickTNT::onEnable() {
  isCheck = true;
  if (SpriteRenderer* sr = spriteRenderer.get()) sr->setEnabled(true);
  tint(bk::Color::white());
  phase_ = "sliding";
  // Tweens outlive a return to the pool: a press cut short must not send the new one away.
  TweenManager& tw = gameObject().scene().runtime().tweens();
  tw.kill(&transform());
  if (Transform* p = plunger()) {
    tw.kill(p);
    p->setLocalPosition(plungerRest_);
  }
  tw.move(transform(), kReady, 0.5f).setEase(Ease::Linear).onComplete([this] {
    if (isCheck) phase_ = "ready";
  });
}

void ClickTNT::onPointerDown(const PointerEvent&) { tint(Color); }

void ClickTNT::onPointerUp(const PointerEvent&) {
  if (!isCheck) return;
  tint(bk::Color::white());
  startSequence(ActionBomb());
  phase_ = "pressed";
  Transform* p = plunger();
  // Without a plunger the charges are still lit, but the detonator stays where it is.
  if (!p) return;
  TweenManager& tw = gameObject().scene().runtime().tweens();
  // Each step starts the next on completion: 0.2 s down, 0.2 s up, then 0.1 s off the screen, 0.5
  // s in all.
  tw.moveY(*p, kPushedY, 0.2f).setEase(Ease::Linear).onComplete([this, p] {
    TweenManager& t = gameObject().scene().runtime().tweens();
    t.moveY(*p, kUpY, 0.2f).onComplete([this] {
      isCheck = false;
      phase_ = "leaving";
      TweenManager& t2 = gameObject().scene().runtime().tweens();
      t2.move(transform(), kGone, 0.1f).onComplete([this] {
        // Only the renderer goes off. The object stays active because lighting can outlast the
        // exit: five charges are lit at 0, 0.2, 0.4, 0.6 and 0.8 s.
        if (SpriteRenderer* sr = spriteRenderer.get()) sr->setEnabled(false);
        phase_ = "hidden";
      });
    });
  });
}

Sequence ClickTNT::ActionBomb() {
  MainGame* mg = MainGame::Ins;
  charges_.clear();
  // Copied because the prop list can change during the waits, which would upset a loop running
  // over the original.
  if (mg) charges_.assign(mg->SpwamType_Two.begin(), mg->SpwamType_Two.end());
  armed_ = 0;
  for (size_t i = 0; i < charges_.size(); ++i) {
    GameObject* g = charges_[i].get();
    // Checked when its turn comes, so a charge that has left play in the meantime is passed over,
    // without using up a wait.
    TNT* tnt = g && g->activeInHierarchy() ? g->getComponent<TNT>() : nullptr;
    if (!tnt) continue;  // other props share the list; they are never armed
    tnt->setEnabled(true);
    ++armed_;
    co_await Seconds(kBetweenCharges);
  }
}

bool ClickTNT::snapshot(nlohmann::json& out) const {
  out["isCheck"] = isCheck;
  out["phase"] = phase_;
  out["armed"] = armed_;
  return true;
}

}  // namespace bk
