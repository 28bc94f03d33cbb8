// Popcorn boxes bursting beside the character one after another, each scattering kernels that pop
// and pieces that bounce about, with a few hundred pieces of corn from earlier boxes still lying
// in the field, against the bare Box2D step of the very same world. One frame of 0.02 s is one
// physics step, so the ratio is (whole frame) / (bare step). The boxes burst for 40 s before
// measuring, so the pool holds every box, kernel and piece it needs; allocs_per_frame is counted
// after that.
//
//   bench_popcorn
#include <benchmark/benchmark.h>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"

namespace {

constexpr int kFrames = 500;      // 10 s: two boxes burst
constexpr int kWarmFrames = 2000;  // 40 s
constexpr int kBoxEvery = 230;     // frames: a box rests 3 s and bursts at about 3.6 s
constexpr int kLyingCorn = 300;

class PopcornScene {
 public:
  PopcornScene() : rt_(game_.rt()) {
    bk::MainGame& mg = *bk::MainGame::Ins;
    mg.SelectWeapon(5, 5);
    // Corn of earlier boxes lying about the field; they are not in the dispatcher's list, so no
    // box leaving takes them.
    for (int i = 0; i < kLyingCorn; ++i)
      bk::CreateFix::Ins->CreateBongNgo(-20.f + 40.f * static_cast<float>(i) / kLyingCorn, -6.f, 0);
    screen_ = bk::Camera::main()->worldToScreen({7, -5, 0});
    for (int i = 0; i < kWarmFrames; ++i) frame();
  }
  void frame() {
    if (bk::HpBodyCTL::Ins) bk::HpBodyCTL::Ins->HPCurrent = 70;  // never knocked out
    // A tap places the next box once the last one has burst.
    int phase = frame_++ % kBoxEvery;
    bk::Input::feedPointer(phase == 0, screen_);
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }
  double corn() { return rt_.pool().instanceCount("HatNgo") + rt_.pool().instanceCount("BongNgo"); }
  double objects() { return static_cast<double>(rt_.activeScene().objects().size()); }

 private:
  bench::MainGameBench game_;
  bk::Runtime& rt_;
  bk::Vec2 screen_;
  int frame_ = 0;
};

void BM_PopcornFrame(benchmark::State& state) {
  PopcornScene scene;
  if (!bk::MainGame::Ins->ObjGitBox) {
    state.SkipWithError("no popcorn box was placed");
    return;
  }
  double objectsBefore = scene.objects();
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(); });
  r.report(state);
  state.counters["corn_instances"] = scene.corn();
  state.counters["new_objects"] = scene.objects() - objectsBefore;
}

BENCHMARK(BM_PopcornFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
