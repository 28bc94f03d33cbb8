// Four cluster bombs blowing up beside the character among 12 props, round after round, against
// the bare Box2D step of the very same world. A round places the four bombs; each idles, swells,
// splits into five child grenades that go off 2 to 4 s later. One frame of 0.02 s is one physics
// step, so a ratio is (whole frame) / (bare step): the median frame's and the worst frame's (the
// frame in which bombs split or bomblets blow up), both against the median bare step. Eight rounds
// run before measuring, so the pool holds every bomb, bomblet, blast, burn and coin a round needs;
// between rounds the effects are swept back as the recycle bin does. allocs_per_frame is counted
// after that.
//
//   bench_explosives
#include <benchmark/benchmark.h>

#include <string>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/state/Ulit.hpp"

namespace {

constexpr int kRoundFrames = 500;  // 10 s: split at 4.1 s, the last bomblet by 8.1 s, back 0.1 s later
constexpr int kWarmRounds = 8;
constexpr int kMeasuredRounds = 3;

class ClusterScene {
 public:
  ClusterScene() : rt_(game_.rt()) {
    bk::MainGame& mg = *bk::MainGame::Ins;
    bk::CreateFix& fix = *bk::CreateFix::Ins;
    for (int i = 0; i < 12; ++i) mg.SpwamType_Two.emplace_back(fix.CreateTNT(-18.f + 3.f * i, 6.f, 0));
    // Coins and burns are drawn at random, so the most that are ever out at once creeps up for a
    // long time; fill them up front to measure the warm game.
    bk::ObjectPool& pool = rt_.pool();
    for (const char* t : {"fxCoin", "fxTextCoin"}) pool.prewarm(t, 16);
    // Coins out once each, so each has joined the physics world before.
    bk::GameObject* coins[16];
    for (int i = 0; i < 16; ++i) coins[i] = pool.spawn("objCoin", {-15.f + 2.f * i, 10.f, 0}, {});
    game_.frame();
    for (bk::GameObject* c : coins)
      if (c) pool.despawn(c);
    for (const std::string& t : bk::CreateEffect::Ins->templateNames())
      if (t.find("Explosion_") != std::string::npos) pool.prewarm(t, 8);
    // Burns pile up on a part's skin until a sweep; give each skin room for a round's worth, as a
    // long game has by the time it is warm.
    bk::Scene& scene = rt_.activeScene();
    for (const char* part : {"Body", "Head", "HandLeft", "HandRight", "FootLeft", "FootRight"})
      if (bk::GameObject* g = scene.find(part); g && g->transform().childCount() > 0) {
        bk::Transform* skin = g->transform().child(0);
        for (int i = 0; i < 48; ++i) bk::GameObject::destroy(scene.createObject("Room", skin));
      }
    for (int i = 0; i < 150; ++i) game_.frame();
    for (int i = 0; i < kWarmRounds * kRoundFrames; ++i) frame();
  }
  void frame() {
    if (frame_ % kRoundFrames == 0) startRound();
    ++frame_;
    // Keep the character standing, so every round is a round of blasts at a live character.
    if (bk::HpBodyCTL::Ins) bk::HpBodyCTL::Ins->HPCurrent = 70;
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }
  int bombs() const { return rt_.pool().instanceCount("ObjClusterBomb"); }
  int bomblets() const { return rt_.pool().instanceCount("ObjChildLuuDanDo"); }
  double objects() const { return static_cast<double>(rt_.activeScene().objects().size()); }

 private:
  void startRound() {
    // The burns and marks of the last round go back, as a recycle bin sweep takes them.
    bk::Ulit::listEffectDestroys.fire();
    bk::MainGame& mg = *bk::MainGame::Ins;
    bk::CreateFix& fix = *bk::CreateFix::Ins;
    for (float x : {-7.f, -5.f, 5.f, 7.f}) bk::MainGame::addOnce(mg.ListClumberBoom, fix.CreateClusterBomb(x, -2, 0));
  }

  bench::MainGameBench game_;
  bk::Runtime& rt_;
  long frame_ = 0;
};

void BM_ClusterBombsFrame(benchmark::State& state) {
  ClusterScene scene;
  if (scene.bombs() < 4) {
    state.SkipWithError("the cluster bombs were not placed");
    return;
  }
  double objectsBefore = scene.objects();
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(); });
  r.report(state);
  r.reportFrames(state);
  state.counters["bomblet_instances"] = scene.bomblets();
  state.counters["new_objects"] = scene.objects() - objectsBefore;
}

BENCHMARK(BM_ClusterBombsFrame)->Iterations(kMeasuredRounds* kRoundFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
