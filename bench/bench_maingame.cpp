// A frame of the real game scene (the character with its controllers, the touch dispatcher, the
// HUD) against the bare Box2D step of the very same world: the character alone, and with a full
// prop list (12 props and 4 cluster bombs); and the same without the interface canvas, which is
// the character's own cost. One frame of 0.02 s is exactly one physics step, so
// the ratio is (whole frame) / (bare step).
//
//   bench_maingame
#include <benchmark/benchmark.h>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"

namespace {

class GameScene {
 public:
  GameScene(bool props, bool hud) : rt_(game_.rt()) {
    bk::MainGame& mg = *bk::MainGame::Ins;
    bk::CreateFix& fix = *bk::CreateFix::Ins;
    if (props) {
      for (int i = 0; i < 12; ++i) mg.SpwamType_Two.emplace_back(fix.CreateTNT(-18.f + 3.f * i, 6.f, 0));
      for (int i = 0; i < 4; ++i) mg.ListClumberBoom.emplace_back(fix.CreateClusterBomb(-9.f + 6.f * i, 9.f, 0));
    }
    mg.SelectWeapon(3, 3);
    if (!hud)
      if (bk::GameObject* canvas = rt_.activeScene().find("Canvas")) canvas->setActive(false);
    // Let the props land and settle; then the pointer hovers and moves over the field.
    for (int i = 0; i < 300; ++i) game_.frame();
  }

  void frame(int i) {
    bk::Input::feedPointerPosition({300.f + static_cast<float>(i % 200), 200.f});
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }

 private:
  bench::MainGameBench game_;
  bk::Runtime& rt_;
};

void BM_MainGameFrame(benchmark::State& state) {
  GameScene scene(state.range(0) != 0, state.range(1) != 0);
  int i = 0;
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(i++); });
  r.report(state);
}

BENCHMARK(BM_MainGameFrame)
    ->ArgNames({"props", "hud"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
