// The finger carrying the character round the play field by a hand for 10 s (the ragdoll hanging
// and swinging from the pinned part), against the bare Box2D step of the very same world. One frame
// of 0.02 s is one physics step, so the ratio is (whole frame) / (bare step). The grab happens
// before measuring: the finger's own body and pin are made on the first one.
//
//   bench_drag --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/MousePos.hpp"
#include "game/play/MainGame.hpp"

namespace {

constexpr int kFrames = 500;  // 10 s

class DragScene {
 public:
  DragScene() {
    if (bk::MainGame::Ins) bk::MainGame::Ins->SelectWeapon(0, 0);
    // A tap hands the figure over; the ragdoll lands; then the finger takes a hand.
    bk::MousePos& mp = *bk::MousePos::Ins;
    tapOn(mp.torso()->position());
    for (int i = 0; i < 100; ++i) game_.frame();
    press(mp.handLeft()->position());
    for (int i = 0; i < 25; ++i) game_.frame();  // held long enough to grab
    for (int i = 0; i < 100; ++i) frame();
  }
  void frame() {
    // Round and round in a wide loop, fast enough to fling the rest of the ragdoll about.
    float a = 0.06f * static_cast<float>(t_++);
    bk::Input::feedPointer(true, screenOf({8 * std::cos(a), 1 + 5 * std::sin(a)}));
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }
  bool holding() const { return bk::MousePos::Ins && bk::MousePos::Ins->DragPlayer; }

 private:
  static bk::Vec2 screenOf(bk::Vec2 w) { return bk::Camera::main()->worldToScreen({w.x, w.y, 0}); }
  void press(bk::Vec2 w) { bk::Input::feedPointer(true, screenOf(w)); }
  void tapOn(bk::Vec2 w) {
    press(w);
    game_.frame();
    bk::Input::feedPointer(false, screenOf(w));
    game_.frame();
  }

  bench::MainGameBench game_;
  int t_ = 0;
};

void BM_DragFrame(benchmark::State& state) {
  DragScene scene;
  if (!scene.holding()) {
    state.SkipWithError("the finger holds nothing");
    return;
  }
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(); });
  r.report(state);
  state.counters["held_at_end"] = scene.holding() ? 1 : 0;
}

BENCHMARK(BM_DragFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
