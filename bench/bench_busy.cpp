// The busy scene: ragdolls, props, hinges and a script on every body, through the Runtime,
// PhysicsWorld, Rigidbody2D, the colliders and HingeJoint2D, against its bare Box2D twin in the
// same process (bench/BusyScene.hpp, bench/BareBusyWorld.hpp). Each repetition builds both from
// the layout and checks that they hold the same bodies, then copies the engine's Box2D world bit
// for bit into a bare one and runs 3000 frames of one 1/60 s step side by side; the ratio is
// (engine frame) / (bare step) over all of them. The two steps do the same work to the last bit:
// max_drift (the largest difference of a body position after the run) is 0 when they did. Scale N puts N copies of the
// scene side by side (200 N bodies): the ratio should not grow with it. allocs_per_frame counts the engine's heap
// allocations after the first 600 frames, when every collider has met the others it meets.
//
//   bench_busy
//   bench_busy --benchmark_filter='BM_Busy/scale:1$'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/AllocationCounter.hpp"
#include "bench/BareBusyWorld.hpp"
#include "bench/BusyScene.hpp"
#include "bench/BusyTwinCheck.hpp"

namespace {

constexpr int kWarmFrames = 600;

void BM_Busy(benchmark::State& state) {
  const bench::BusyLayout layout = bench::BusyLayout::make(static_cast<int>(state.range(0)));
  bench::BusyScene scene(layout);
  scene.world().syncTransforms();
  {
    bench::BareBusyWorld fromLayout(layout);
    if (std::string diff = bench::busyTwinDifference(scene, fromLayout); !diff.empty()) {
      state.SkipWithError(("the two worlds differ: " + diff).c_str());
      return;
    }
  }
  bench::BareBusyWorld bare(scene.world().box2d());
  using Clock = std::chrono::steady_clock;
  Clock::duration bareTime{}, engineTime{};
  long allocs = 0;
  int frame = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bare.frame();
    auto t1 = Clock::now();
    long a0 = bench::allocations.load(std::memory_order_relaxed);
    scene.frame();
    if (frame++ >= kWarmFrames) allocs += bench::allocations.load(std::memory_order_relaxed) - a0;
    auto t2 = Clock::now();
    bareTime += t1 - t0;
    engineTime += t2 - t1;
  }
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / frame;
  double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / frame;
  int awake = 0;
  for (bk::Rigidbody2D* rb : scene.bodies()) awake += rb->isAwake();
  float drift = 0;
  for (size_t i = 0; i < scene.bodies().size() && i < bare.bodies().size(); ++i) {
    b2Vec2 d = scene.bodies()[i]->body()->GetPosition() - bare.bodies()[i]->GetPosition();
    drift = std::max(drift, d.Length());
  }
  state.counters["max_drift"] = drift;
  state.counters["bodies"] = static_cast<double>(scene.bodies().size());
  state.counters["awake_at_end"] = awake;
  state.counters["contacts"] = scene.world().box2d().GetContactCount();
  state.counters["bare_us"] = bareUs;
  state.counters["engine_us"] = engineUs;
  state.counters["ratio"] = bareUs > 0 ? engineUs / bareUs : 0;
  state.counters["allocs_per_frame"] = frame > kWarmFrames ? static_cast<double>(allocs) / (frame - kWarmFrames) : 0;
}

BENCHMARK(BM_Busy)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(bench::BusyLayout::kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
