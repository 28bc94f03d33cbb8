#pragma once
// Times a reference and the engine in one benchmark loop, so both see the same machine at the same
// moment, and counts the engine side's heap allocations (bench/AllocationCounter.hpp).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.hpp"

namespace bench {

struct SideBySide {
  double referenceUs = 0, engineUs = 0, allocsPerFrame = 0;
  double ratio() const { return referenceUs > 0 ? engineUs / referenceUs : 0; }
  // The counters every side-by-side benchmark reports.
  void report(benchmark::State& state) const {
    state.counters["step_us"] = referenceUs;
    state.counters["frame_us"] = engineUs;
    state.counters["ratio"] = ratio();
    state.counters["allocs_per_frame"] = allocsPerFrame;
  }
};

// reference() and engine() each run one frame; per-frame means over the benchmark's iterations.
template <class Reference, class Engine>
SideBySide runSideBySide(benchmark::State& state, Reference&& reference, Engine&& engine) {
  using Clock = std::chrono::steady_clock;
  Clock::duration refTime{}, engTime{};
  long allocs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    reference();
    auto t1 = Clock::now();
    long a0 = allocations.load(std::memory_order_relaxed);
    engine();
    allocs += allocations.load(std::memory_order_relaxed) - a0;
    auto t2 = Clock::now();
    refTime += t1 - t0;
    engTime += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  SideBySide r;
  r.referenceUs = std::chrono::duration<double, std::micro>(refTime).count() / n;
  r.engineUs = std::chrono::duration<double, std::micro>(engTime).count() / n;
  r.allocsPerFrame = static_cast<double>(allocs) / n;
  return r;
}

}  // namespace bench
