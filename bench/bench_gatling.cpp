// The gatling gun held on the play field, firing at the character for 10 s with 12 props in the
// scene, against the bare Box2D step of the very same world. One frame of 0.02 s is one physics
// step, so the ratio is (whole frame) / (bare step). The gun fires for 15 s before measuring, so the
// pool holds every bullet, flash and mark it needs; allocs_per_frame is counted after that.
//
//   bench_gatling
#include <benchmark/benchmark.h>

#include <string>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"

namespace {

constexpr int kFrames = 500;  // 10 s
// A hit flash lives 5 s: after 15 s of fire the pool holds all that are ever out at once.
constexpr int kWarmFrames = 750;

class GatlingScene {
 public:
  GatlingScene() : rt_(game_.rt()) {
    bk::MainGame& mg = *bk::MainGame::Ins;
    bk::CreateFix& fix = *bk::CreateFix::Ins;
    for (int i = 0; i < 12; ++i) mg.SpwamType_Two.emplace_back(fix.CreateTNT(-18.f + 3.f * i, 6.f, 0));
    mg.SelectWeapon(1, 4);
    // Each hit flash is one of several templates picked at random, so each one's high-water mark
    // creeps up for a long time; fill them up front to measure the warm game.
    for (const std::string& hit : bk::CreateEffect::Ins->ObjHit_One) rt_.pool().prewarm(hit, 60);
    for (int i = 0; i < 300; ++i) game_.frame();
    // Finger down right of the character and held there.
    screen_ = bk::Camera::main()->worldToScreen({14, 0, 0});
    bk::Input::feedPointer(true, screen_);
    for (int i = 0; i < kWarmFrames; ++i) frame();
  }
  void frame() {
    // Keep the character standing so every frame of the run is a frame of firing at it.
    if (bk::HpBodyCTL::Ins) bk::HpBodyCTL::Ins->HPCurrent = 70;
    bk::Input::feedPointer(true, screen_);
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }
  bool gunOut() { return rt_.pool().activeCount("objWeapon_Gatting") == 1; }
  int bullets() { return rt_.pool().instanceCount("objBulletGatting"); }
  // Every object of the scene, pooled or not: growth means something was built during the run.
  double objects() { return static_cast<double>(rt_.activeScene().objects().size()); }

 private:
  bench::MainGameBench game_;
  bk::Runtime& rt_;
  bk::Vec2 screen_;
};

void BM_GatlingFrame(benchmark::State& state) {
  GatlingScene scene;
  if (!scene.gunOut()) {
    state.SkipWithError("the gatling gun is not out");
    return;
  }
  double objectsBefore = scene.objects();
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(); });
  r.report(state);
  state.counters["bullet_instances"] = scene.bullets();
  state.counters["new_objects"] = scene.objects() - objectsBefore;
}

BENCHMARK(BM_GatlingFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
