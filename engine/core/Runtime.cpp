#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"

namespace bk {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : pool_(*this), scenes_(*this) {
  previous_ = g_current;
  g_current = this;
  Time::reset();
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  active_ = std::make_unique<Scene>(*this, "Empty");
  for (auto& l : lists_) l.items.reserve(1024);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
}

Runtime::~Runtime() {
  // Sequence frames first, while the objects their locals may refer to still exist.
  sequences_.clear();
  pool_.clear();
  active_->destroyAll();
  persistent_->destroyAll();
  sequences_.clear();
  tweens_.killAll();
  g_current = previous_;
}

Runtime* Runtime::current() { return g_current; }

void Runtime::addSystem(RuntimeSystem* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Runtime::removeSystem(RuntimeSystem* s) { std::erase(systems_, s); }

void Runtime::registerLive(Component* c) {
  // List 0 holds every live component; lists 1 to 3 those with a frame, fixed or late hook.
  static constexpr uint8_t kListHook[4] = {0, Component::HookUpdate, Component::HookFixed, Component::HookLate};
  for (int k = 0; k < 4; ++k) {
    if (k > 0 && !(c->hooks_ & kListHook[k])) continue;
    c->liveIndex_[k] = static_cast<int>(lists_[k].items.size());
    lists_[k].items.push_back(c);
  }
}

void Runtime::unregisterLive(Component* c) {
  for (int k = 0; k < 4; ++k) {
    auto& l = lists_[k];
    int i = c->liveIndex_[k];
    if (i >= 0 && i < static_cast<int>(l.items.size()) && l.items[i] == c) {
      l.items[i] = nullptr;
      ++l.holes;
    }
    c->liveIndex_[k] = -1;
  }
}

void Runtime::queueStart(Component* c) {
  if (c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.emplace_back(c);
}

void Runtime::runStarts() {
  // Starts may enable more components; those start in the next pass.
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    for (auto& r : startBatch_) {
      Component* c = r.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->live_) continue;  // disabled before its start: it starts when enabled again
      c->started_ = true;
      c->start();
    }
    startBatch_.clear();
  }
}

template <class F>
void Runtime::forEachLive(ListId list, F&& f) {
  auto& items = lists_[list].items;
  size_t n = items.size();  // components enabled during the pass wait for their start
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (c && c->started_ && c->live_) f(*c);
  }
}

void Runtime::compactLive(bool always) {
  for (int k = 0; k < 4; ++k) {
    auto& l = lists_[k];
    if (l.holes == 0) continue;
    // Pooled objects come and go every frame; squeezing a list of a thousand for each of them
    // would cost more than stepping over a few empty places. Squeezed before it would have to
    // grow, so the holes never cost an allocation.
    if (!always && l.holes * 4 < l.items.size() && l.items.size() * 4 < l.items.capacity() * 3) continue;
    size_t w = 0;
    for (size_t r = 0; r < l.items.size(); ++r) {
      Component* c = l.items[r];
      if (!c) continue;
      c->liveIndex_[k] = static_cast<int>(w);
      l.items[w++] = c;
    }
    l.items.resize(w);
    l.holes = 0;
  }
}

void Runtime::frame(float dt) {
  Time::State& ts = Time::state();
  if (dt < 0) dt = 0;
  float scaled = std::min(dt, maximumDeltaTime) * ts.timeScale;
  ts.unscaledDelta = dt;
  ts.delta = scaled;
  ts.frame += 1;
  ts.unscaledTime += dt;

  runStarts();

  // Fixed steps: as many as the accumulated game time asks for.
  accumulator_ += scaled;
  int steps = 0;
  while (accumulator_ >= ts.fixedDelta - 1e-7) {
    accumulator_ -= ts.fixedDelta;
    if (steps++ >= maxFixedStepsPerFrame) continue;  // drop time we cannot catch up on
    ts.fixedTime += ts.fixedDelta;
    ts.inFixedStep = true;
    forEachLive(kFixed, [](Component& c) { c.fixedUpdate(); });
    for (RuntimeSystem* s : systems_) s->fixedStep(ts.fixedDelta);
    sequences_.resumeFixedStep();
    ts.inFixedStep = false;
  }
  ts.time += scaled;

  runStarts();
  Input::beginFrame();
  for (RuntimeSystem* s : systems_) s->pointerPhase();
  runStarts();

  forEachLive(kUpdate, [](Component& c) { c.update(); });
  sequences_.resumeFrame(ts.time, ts.unscaledTime, ts.frame);
  pool_.update(ts.time);
  tweens_.update(scaled, dt);
  forEachLive(kLate, [](Component& c) { c.lateUpdate(); });
  for (RuntimeSystem* s : systems_) s->lateFrame();
  sequences_.resumeEndOfFrame();

  persistent_->flushDestroyed();
  active_->flushDestroyed();
  compactLive();
  scenes_.endFrame();
  for (RuntimeSystem* s : systems_) s->endFrame();
}

void Runtime::replaceActiveScene(std::unique_ptr<Scene> next) {
  for (RuntimeSystem* s : systems_) s->sceneUnloading(*active_);
  pool_.clear();
  active_->destroyAll();
  active_ = std::move(next);
  compactLive(true);
}

void Runtime::dontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  Transform* r = root->transform().root();
  r->gameObject().scene().moveRootTo(&r->gameObject(), *persistent_);
}

void Runtime::broadcastPause(bool paused) {
  forEachLive(kAll, [paused](Component& c) { c.onApplicationPause(paused); });
}

void Runtime::broadcastQuit() {
  forEachLive(kAll, [](Component& c) { c.onApplicationQuit(); });
}

}  // namespace bk
