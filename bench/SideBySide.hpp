#pragma once
// Times a reference and the engine in one benchmark loop, so both see the same machine at the same
// moment, and counts the engine side's heap allocations (bench/AllocationCounter.hpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/AllocationCounter.hpp"

namespace bench {

struct SideBySide {
  double referenceUs = 0, engineUs = 0, allocsPerFrame = 0;
  // Per-frame figures: the median of each side and the engine's worst frame.
  double referenceMedianUs = 0, engineMedianUs = 0, engineWorstUs = 0;
  // Frames that allocated (after the first, which may warm a buffer).
  long allocatingFrames = 0;
  double ratio() const { return referenceUs > 0 ? engineUs / referenceUs : 0; }
  // The median frame and the worst frame against the median bare step.
  double medianRatio() const { return referenceMedianUs > 0 ? engineMedianUs / referenceMedianUs : 0; }
  double worstRatio() const { return referenceMedianUs > 0 ? engineWorstUs / referenceMedianUs : 0; }
  // The counters every side-by-side benchmark reports.
  void report(benchmark::State& state) const {
    state.counters["step_us"] = referenceUs;
    state.counters["frame_us"] = engineUs;
    state.counters["ratio"] = ratio();
    state.counters["allocs_per_frame"] = allocsPerFrame;
  }
  // The same, frame by frame: the medians, the worst frame and the frames that allocated.
  void reportFrames(benchmark::State& state) const {
    state.counters["step_median_us"] = referenceMedianUs;
    state.counters["frame_median_us"] = engineMedianUs;
    state.counters["worst_us"] = engineWorstUs;
    state.counters["median_ratio"] = medianRatio();
    state.counters["worst_ratio"] = worstRatio();
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  }
};

namespace detail {
inline double median(std::vector<double>& v) {
  if (v.empty()) return 0;
  auto mid = v.begin() + static_cast<long>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}
}  // namespace detail

// reference() and engine() each run one frame; means over the benchmark's iterations, and the
// per-frame medians and worst.
template <class Reference, class Engine>
SideBySide runSideBySide(benchmark::State& state, Reference&& reference, Engine&& engine) {
  using Clock = std::chrono::steady_clock;
  Clock::duration refTime{}, engTime{};
  long allocs = 0, allocating = 0, frame = 0;
  // Filled before the loop, so the samples cost no allocation while it runs.
  std::vector<double> refUs, engUs;
  refUs.reserve(static_cast<size_t>(state.max_iterations));
  engUs.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    auto t0 = Clock::now();
    reference();
    auto t1 = Clock::now();
    long a0 = allocations.load(std::memory_order_relaxed);
    tracing.store(frame > 0, std::memory_order_relaxed);
    engine();
    tracing.store(false, std::memory_order_relaxed);
    long a = allocations.load(std::memory_order_relaxed) - a0;
    auto t2 = Clock::now();
    allocs += a;
    allocating += (a > 0 && frame > 0) ? 1 : 0;
    ++frame;
    refTime += t1 - t0;
    engTime += t2 - t1;
    if (refUs.size() < refUs.capacity()) {
      refUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      engUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
  }
  double n = static_cast<double>(state.iterations());
  SideBySide r;
  r.referenceUs = std::chrono::duration<double, std::micro>(refTime).count() / n;
  r.engineUs = std::chrono::duration<double, std::micro>(engTime).count() / n;
  r.allocsPerFrame = static_cast<double>(allocs) / n;
  r.allocatingFrames = allocating;
  r.engineWorstUs = engUs.empty() ? 0 : *std::max_element(engUs.begin(), engUs.end());
  r.referenceMedianUs = detail::median(refUs);
  r.engineMedianUs = detail::median(engUs);
  return r;
}

}  // namespace bench
