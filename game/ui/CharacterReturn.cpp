#include "game/ui/CharacterReturn.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/hud/MainUi.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

void CharacterReturn::awake() { Ins = this; }

void CharacterReturn::onDisable() {
  if (running_) finish();
}

void CharacterReturn::Run(float moveDelay, float moveSeconds, std::function<void()> done) {
  if (running_) {
    stopSequence(seq_);
    setFactor(1);  // the new return starts from the full-size pictures
  }
  ++runs_;
  running_ = true;
  seq_ = startSequence(run(moveDelay, moveSeconds, std::move(done)));
}

Sequence CharacterReturn::run(float moveDelay, float moveSeconds, std::function<void()> done) {
  collect();
  for (float t = 0; t < kShrinkSeconds; t += Time::deltaTime()) {
    setFactor(1.f - t / kShrinkSeconds);
    co_await NextFrame{};
  }
  setFactor(0);
  hidden_ = true;
  // Out of sight: the figure waits hidden while the character is re-skinned (the ragdoll's
  // pictures go, the figure takes over) and the torso is put back at home.
  if (GameObject* f = CharacAni.get()) f->setActive(false);
  Ulit::ListChangeCharSpriteS.fire();
  setFactor(1);  // hidden by the figure now; full size when the ragdoll takes over again
  if (ChangeAni::Ins) ChangeAni::Ins->ResetTorso();
  co_await Seconds(moveDelay + moveSeconds);
  finish();
  if (done) done();
}

void CharacterReturn::collect() {
  pictures_.clear();
  lines_.clear();
  GameObject* root = Ragdoll.get();
  if (!root) return;
  // Only what shows now: a pooled wound that left meanwhile must not be rescaled under its next user.
  std::vector<SpriteRenderer*> sprites;
  root->getComponentsInChildren<SpriteRenderer>(sprites);
  for (SpriteRenderer* r : sprites) pictures_.push_back({&r->gameObject(), r->transform().localScale()});
  std::vector<LineRenderer*> lines;
  root->getComponentsInChildren<LineRenderer>(lines);
  for (LineRenderer* l : lines) lines_.push_back({l, l->startWidth, l->endWidth});
}

void CharacterReturn::setFactor(float f) {
  factor_ = f;
  for (const Picture& p : pictures_)
    if (GameObject* g = p.node.get()) g->transform().setLocalScale({p.scale.x * f, p.scale.y * f, p.scale.z});
  for (const Line& l : lines_)
    if (LineRenderer* r = l.line.get()) r->setWidth(l.start * f, l.end * f);
}

void CharacterReturn::finish() {
  setFactor(1);
  if (GameObject* f = CharacAni.get()) f->setActive(true);
  hidden_ = false;
  running_ = false;
  if (MainUi::Ins) MainUi::Ins->IsClick = false;
  if (HpBodyCTL::Ins) HpBodyCTL::Ins->OnAccept = true;
}

bool CharacterReturn::snapshot(nlohmann::json& out) const {
  out["running"] = running_;
  out["shown"] = !hidden_;
  out["runs"] = runs_;
  return true;
}

}  // namespace bk
