// The store committing every frame for 10,000 frames, as a game that saves something each frame
// does: a few ints, a float and a string change, then commitIfDirty(). Each frame's store work is
// timed on its own; frames start every 2 ms (the rest of a frame is idle here, as the rest of a
// game's frame would be for the store's thread). The figures are the worst frame and the 99.9th
// percentile over the median frame. The log
// is copied back into the file every 1000 pages (about 500 frames here), by the store's own
// thread ("background") or, for reference, inside the commit that fills the log, as SQLite does
// by default ("inline"). Files live in a temporary folder beside the build.
//
//   bench_store
//   bench_store --benchmark_filter=background
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace {

constexpr int kFrames = 10000;

void BM_StoreCommitEveryFrame(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  namespace fs = std::filesystem;
  fs::path dir = fs::current_path() / ("bench_store_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<double> frameUs;
  frameUs.reserve(kFrames);
  int checkpoints = 0;
  {
    bk::KeyValueStore store;
    store.setBackgroundCheckpoints(background);
    if (!store.open((dir / "progress.db").string())) {
      state.SkipWithError("the store did not open");
      return;
    }
    for (int k = 0; k < 40; ++k) store.setInt("Key" + std::to_string(k), k);
    store.commitIfDirty();
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    auto next = Clock::now();
    for (auto _ : state) {
      next += std::chrono::milliseconds(2);
      std::this_thread::sleep_until(next);
      auto t0 = Clock::now();
      store.setInt("CoinGold", frame);
      store.setInt("Key" + std::to_string(frame % 40), frame);
      store.setFloat("PlayTime", static_cast<float>(frame) / 60.f);
      store.setString("LastWeapon", frame % 2 ? "gatling" : "pistol");
      store.commitIfDirty();
      frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      ++frame;
    }
    checkpoints = store.checkpointsDone();
    std::error_code ec;
    state.counters["log_kb_at_end"] = static_cast<double>(fs::file_size(dir / "progress.db-wal", ec)) / 1024;
  }
  fs::remove_all(dir);
  std::vector<double> sorted = frameUs;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))]; };
  double median = at(0.5);
  state.counters["median_us"] = median;
  state.counters["p999_over_median"] = at(0.999) / median;
  state.counters["worst_over_median"] = sorted.back() / median;
  state.counters["worst_ms"] = sorted.back() / 1000;
  state.counters["frames_over_1ms"] =
      static_cast<double>(std::count_if(sorted.begin(), sorted.end(), [](double us) { return us > 1000; }));
  state.counters["background_checkpoints"] = checkpoints;
}

BENCHMARK(BM_StoreCommitEveryFrame)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Repetitions(1)  // 20 s each; the histogram is the figure
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
