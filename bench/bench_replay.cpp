// The knock-out replay's recording: the game scene's frame with its draw list collected (what a
// window draws every frame) against the same frame with the world items copied into the replay's
// ring as well. ratio = (frame + collect + record) / (frame + collect); allocs_per_frame counts the
// recording side's whole frame (the hurt scene's own effects allocate now and then on both sides),
// record_allocs the copies alone, record_median_us the copy's time. Five repetitions, medians.
//
//   bench_replay
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/render/FrameRecorder.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/character/HpBodyCTL.hpp"

namespace {

constexpr int kFrames = 600;

void BM_RecordFrame(benchmark::State& state) {
  bench::MainGameBench game;
  bk::RenderSystem renderer;  // takes the scene's drawables
  bk::FrameRecorder recorder;
  // A character hurt now and then keeps the scene moving (wounds, blood, coins).
  int n = 0;
  auto frame = [&] {
    if (++n % 90 == 0 && bk::HpBodyCTL::Ins) bk::HpBodyCTL::takeDame(1);
    if (bk::HpBodyCTL::Ins && bk::HpBodyCTL::Ins->HPCurrent < 20) bk::HpBodyCTL::Ins->HPCurrent = 70;
    game.frame();
  };
  // Warm: every picture made, the ring filled and wrapped once.
  renderer.attachRecorder(&recorder);
  for (int i = 0; i < 400; ++i) {
    frame();
    renderer.recordUndrawn();
  }
  std::vector<double> recordUs;
  long recordAllocs = 0;
  recordUs.reserve(static_cast<size_t>(state.max_iterations));
  bench::SideBySide r = bench::runSideBySide(
      state,
      [&] {
        renderer.attachRecorder(nullptr);
        frame();
        renderer.collect();
      },
      [&] {
        renderer.attachRecorder(&recorder);
        frame();
        renderer.collect();
        const long a0 = bench::allocations.load(std::memory_order_relaxed);
        auto t0 = std::chrono::steady_clock::now();
        recorder.record(renderer.queue());
        auto t1 = std::chrono::steady_clock::now();
        recordAllocs += bench::allocations.load(std::memory_order_relaxed) - a0;
        if (recordUs.size() < recordUs.capacity())
          recordUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      });
  renderer.attachRecorder(nullptr);
  r.report(state);
  r.reportFrames(state);
  state.counters["record_median_us"] = bench::detail::median(recordUs);
  // The copy itself, apart from what the hurt scene allocates now and then on both sides.
  state.counters["record_allocs"] = static_cast<double>(recordAllocs);
  state.counters["frames_held"] = recorder.frameCount();
  state.counters["ring_mb"] = static_cast<double>(recorder.bytes()) / (1024.0 * 1024.0);
  state.counters["world_items"] = recorder.frameCount() ? recorder.frame(recorder.frameCount() - 1).items() : 0;
}

BENCHMARK(BM_RecordFrame)
    ->Iterations(kFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
