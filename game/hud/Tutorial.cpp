#include "game/hud/Tutorial.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/FrameAnimator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {
constexpr std::string_view kStates[Tutorial::kHints] = {Ulit::Tutorial_1, Ulit::Tutorial_2, Ulit::Tutorial_3,
                                                        Ulit::Tutorial_4, Ulit::Tutorial_5};
}

void Tutorial::awake() {
  isTutorial_One = true;
  // The animator is found while the hand is shown: an inactive branch is not searched.
  ActiveChild(true);
  if (!aniChild) aniChild = gameObject().getComponentInChildren<FrameAnimator>();
  // The animator sizes its curve targets on its first play: done now, so that a hint shown in the
  // middle of play does not touch the heap.
  if (FrameAnimator* a = aniChild.get(); a && a->play(kStates[0])) a->stop();
  ActiveChild(false);
  StartTutorial_One();
  Ins = this;
}

SequenceHandle& Tutorial::handle(int n) {
  SequenceHandle* all[kHints] = {&isCrroutine_One, &isCrroutine_Two, &isCrroutine_Three, &isCrroutine_Four,
                                 &isCrroutine_Fire};
  return *all[n];
}

bool Tutorial::wanted(int n) const {
  switch (n) {
    case 0: return isTutorial_One && isImpactHold;
    case 1: return isTutorial_Two;
    case 2: return isTutorial_Three;
    case 3: return isTutorial_Four;
    case 4: return isTutorial_Fire;
    default: return false;
  }
}

void Tutorial::start(int n) {
  // One wait per hint: a second start replaces the first, so every wait can still be stopped.
  SequenceHandle& h = handle(n);
  if (h) stopSequence(h);
  h = {};
  h = startSequence(wait(n));
}

void Tutorial::stop(int n) {
  SequenceHandle& h = handle(n);
  if (h) stopSequence(h);
  h = {};
  ActiveChild(false);
}

Sequence Tutorial::wait(int n) {
  if (!wanted(n)) co_return;
  co_await Seconds(TimeSpeed);
  handle(n) = {};
  activate(n);
}

void Tutorial::ActiveChild(bool on) {
  if (GameObject* hand = objChid.get()) hand->setActive(on);
}

bool Tutorial::handShown() const {
  GameObject* hand = objChid.get();
  return hand && hand->activeSelf();
}

void Tutorial::activate(int n) {
  GameObject* hand = objChid.get();
  if (!hand || n < 0 || n >= kHints) return;
  // Behind an open panel the hand would show a gesture the player cannot make.
  if (MainUi::Ins && MainUi::Ins->IsClick) return;
  if (GameObject* target = CharacterTarget.get()) {
    Vec3 p = target->transform().position();
    if (n > 0) {
      // Beside the character, on whichever side has room.
      float side = p.x + weaponOffset.x > fieldHalfSize.x ? -1.f : 1.f;
      p.x += side * weaponOffset.x;
      p.y += weaponOffset.y;
    }
    p.x = std::clamp(p.x, -fieldHalfSize.x, fieldHalfSize.x);
    p.y = std::clamp(p.y, -fieldHalfSize.y, fieldHalfSize.y);
    hand->transform().setPosition({p.x, p.y, hand->transform().position().z});
  }
  hand->setActive(true);
  shown_ = n + 1;
  if (FrameAnimator* a = aniChild.get()) a->play(kStates[n]);
}

bool Tutorial::snapshot(nlohmann::json& out) const {
  nlohmann::json waiting = nlohmann::json::array(), wants = nlohmann::json::array();
  SequenceHandle all[kHints] = {isCrroutine_One, isCrroutine_Two, isCrroutine_Three, isCrroutine_Four,
                                isCrroutine_Fire};
  for (int n = 0; n < kHints; ++n) {
    waiting.push_back(static_cast<bool>(all[n]));
    wants.push_back(wanted(n));
  }
  out["waiting"] = std::move(waiting);
  out["wanted"] = std::move(wants);
  out["handShown"] = handShown();
  out["shownHint"] = shownHint();
  const FrameAnimator* a = aniChild.get();
  out["state"] = a && handShown() ? a->currentState() : std::string();
  out["isImpactHold"] = isImpactHold;
  out["TimeSpeed"] = TimeSpeed;
  out["starts"] = starts_;
  return true;
}

}  // namespace bk
