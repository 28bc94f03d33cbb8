// Effects through the pool in the real game scene: every 6 s a burst of 200 effects (explosions,
// hit sparks, blood pools, scorch marks, bullet holes, glass, coin sparkles and texts, food
// splats) and 50 coins from CreateFix::CreateCoin. The effects end by their own timers and fades
// (1 to 5 s); the coins go back to the pool 4 s after the burst if nothing took them earlier.
// Frames of 0.02 s. Reported: the mean frame, the burst frame, and heap allocations per frame once
// two bursts have warmed the pool (budget: 0).
//
//   bench_effects
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/scene/GameScenes.hpp"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCycle = 300;       // frames between bursts (6 s)
constexpr int kCoinFrames = 200;  // coins go back 4 s after the burst
constexpr int kMaxCoins = 64;

class EffectsScene {
 public:
  EffectsScene(int effects, int coins) : effects_(effects), coinsPerBurst_(coins), world_(rt_) {
    bk::KeyValueStore::current() = &store_;
    bk::Screen::setSize(1280, 720);
    bk::registerGameScenes(rt_);
    rt_.scenes().loadSceneNow("MainGame");
    rt_.frame(kStep);
    fx_ = bk::CreateEffect::Ins;
    fix_ = bk::CreateFix::Ins;
    holder_ = rt_.activeScene().createObject("BenchHolder");
    // A burst gives each kind a tenth of its effects; where a kind picks a look at random, any one
    // look may get all of them, so warm each to that count rather than wait for the worst burst.
    int perKind = effects_ / 10 + 1;
    for (const auto* list :
         {&fx_->ObjHit_One, &fx_->ObjBloodS, &fx_->ObjBlack, &fx_->ObjKinhVo, &fx_->ObjBulletLoGround})
      for (const std::string& name : *list) rt_.pool().prewarm(name, perKind);
    // A collected coin shows a sparkle and a text; how many coins a burst's pile lets the
    // character touch varies, so warm those for every coin too.
    rt_.pool().prewarm(fx_->ObjCoin, perKind + coinsPerBurst_);
    rt_.pool().prewarm(fx_->ObjTextCoin, perKind + coinsPerBurst_);
  }
  ~EffectsScene() { bk::KeyValueStore::current() = nullptr; }

  // One frame; the burst and the coin return happen at their places in the cycle.
  void frame(int i) {
    int phase = i % kCycle;
    if (phase == 0) burst(i / kCycle);
    if (phase == kCoinFrames) retireCoins();
    rt_.frame(kStep);
  }
  bool isBurst(int i) const { return i % kCycle == 0; }

 private:
  void burst(int round) {
    bk::Transform& t = holder_->transform();
    for (int k = 0; k < effects_; ++k) {
      float x = -18.f + static_cast<float>((k * 7 + round) % 37), y = -6.f + static_cast<float>(k % 13);
      t.setPosition({x, y, 0});
      switch (k % 10) {
        case 0: fx_->CFFboom(t); break;
        case 1: fx_->CFFHit(t); break;
        case 2: fx_->CFFBlood(x, y, 0); break;
        case 3: fx_->CFFBlack(x, y, 0); break;
        case 4: fx_->CFFBulletGround(x, y, 0, k % 3); break;
        case 5: fx_->CFFKinhVo(x, y, 0); break;
        case 6: fx_->CFFCoin(x, y, 0); break;
        case 7: fx_->CFFTextCoin(x, y, 0); break;
        case 8: fx_->CFFXucxich_E1(x, y, 0, t); break;
        default: fx_->CFFTomato(x, y, 0); break;
      }
    }
    for (int k = 0; k < coinsPerBurst_; ++k) fix_->CreateCoin(-12.f + 0.5f * static_cast<float>(k), 8.f, 0);
    // CreateCoin hands nothing back: pick this burst's coins out of the scene's roots.
    coins_ = 0;
    for (bk::GameObject* g : rt_.activeScene().roots())
      if (coins_ < static_cast<int>(coinList_.size()) && g->activeSelf() && g->templateName() == fix_->objCoin)
        coinList_[static_cast<size_t>(coins_++)] = g;
  }
  void retireCoins() {
    for (int k = 0; k < coins_; ++k)
      if (coinList_[static_cast<size_t>(k)]->activeSelf()) rt_.pool().despawn(coinList_[static_cast<size_t>(k)]);
    coins_ = 0;
  }

  int effects_, coinsPerBurst_;
  bk::KeyValueStore store_;
  bk::Runtime rt_;
  bk::PhysicsWorld world_;
  bk::CreateEffect* fx_ = nullptr;
  bk::CreateFix* fix_ = nullptr;
  bk::GameObject* holder_ = nullptr;
  std::array<bk::GameObject*, kMaxCoins> coinList_{};
  int coins_ = 0;
};

void BM_EffectBursts(benchmark::State& state) {
  EffectsScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int i = 0;
  for (; i < 2 * kCycle; ++i) scene.frame(i);  // two bursts: every pool and free list is warm
  using Clock = std::chrono::steady_clock;
  Clock::duration all{}, bursts{};
  long allocs = 0, burstFrames = 0;
  for (auto _ : state) {
    bool burst = scene.isBurst(i);
    long a0 = bench::allocations.load(std::memory_order_relaxed);
    auto t0 = Clock::now();
    scene.frame(i++);
    auto d = Clock::now() - t0;
    allocs += bench::allocations.load(std::memory_order_relaxed) - a0;
    all += d;
    if (burst) {
      bursts += d;
      ++burstFrames;
    }
  }
  double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(all).count() / n;
  state.counters["burst_frame_us"] =
      burstFrames ? std::chrono::duration<double, std::micro>(bursts).count() / static_cast<double>(burstFrames) : 0;
  state.counters["bursts"] = static_cast<double>(burstFrames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
}

// Whole cycles only, so every run sees the same mix of burst and quiet frames.
BENCHMARK(BM_EffectBursts)
    ->ArgNames({"effects", "coins"})
    ->Args({200, 50})
    ->Args({200, 0})
    ->Args({0, 50})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kCycle * 10);

}  // namespace

BENCHMARK_MAIN();
