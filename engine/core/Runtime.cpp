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
  live_.reserve(1024);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
}

Runtime::~Runtime() {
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
  c->liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(c);
}

void Runtime::unregisterLive(Component* c) {
  if (c->liveIndex_ >= 0 && c->liveIndex_ < static_cast<int>(live_.size()) && live_[c->liveIndex_] == c) {
    live_[c->liveIndex_] = nullptr;
    ++liveHoles_;
  }
  c->liveIndex_ = -1;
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
void Runtime::forEachLive(F&& f) {
  size_t n = live_.size();  // components enabled during the pass wait for their start
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->live_) f(*c);
  }
}

void Runtime::compactLive() {
  if (liveHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    Component* c = live_[r];
    if (!c) continue;
    c->liveIndex_ = static_cast<int>(w);
    live_[w++] = c;
  }
  live_.resize(w);
  liveHoles_ = 0;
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
    forEachLive([](Component& c) { c.fixedUpdate(); });
    for (RuntimeSystem* s : systems_) s->fixedStep(ts.fixedDelta);
    sequences_.resumeFixedStep();
    ts.inFixedStep = false;
  }
  ts.time += scaled;

  runStarts();
  Input::beginFrame();
  for (RuntimeSystem* s : systems_) s->pointerPhase();
  runStarts();

  forEachLive([](Component& c) { c.update(); });
  sequences_.resumeFrame(ts.time, ts.unscaledTime, ts.frame);
  pool_.update(ts.time);
  tweens_.update(scaled, dt);
  forEachLive([](Component& c) { c.lateUpdate(); });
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
  compactLive();
}

void Runtime::dontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  Transform* r = root->transform().root();
  r->gameObject().scene().moveRootTo(&r->gameObject(), *persistent_);
}

void Runtime::broadcastPause(bool paused) {
  forEachLive([paused](Component& c) { c.onApplicationPause(paused); });
}

void Runtime::broadcastQuit() {
  forEachLive([](Component& c) { c.onApplicationQuit(); });
}

}  // namespace bk
