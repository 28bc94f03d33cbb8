// The electric baton holding the character's right hand at its tip (shock broadcast, damage and
// both loops every frame) while the shooting-star shower runs over and over (stars, shards,
// burning fragments, fires on the parts), against the bare Box2D step of the very same world. One
// frame of 0.02 s is one physics step, so the ratio is (whole frame) / (bare step). Showers run for
// 120 s before measuring, so the pool holds every star, shard, fire and effect they need;
// allocs_per_frame is counted after that.
//
//   bench_baton_stars
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/weapons/electric/ElectronBarton.hpp"

namespace {

constexpr int kFrames = 500;       // 10 s
constexpr int kWarmFrames = 6000;  // 120 s: twenty showers, every fire's 10 s timer run out many times

class BatonStarsScene {
 public:
  BatonStarsScene() : rt_(game_.rt()) {
    bk::MainGame& mg = *bk::MainGame::Ins;
    mg.SelectWeapon(4, 3);
    // How many fireballs, fires, shards, coins and wound pieces are out at once is luck (they live
    // 3 to 10 s, or a wound once per kind), so their high-water marks creep up for a long time;
    // fill the pools up front, each instance handed out once, to measure the warm game.
    const bk::CreateEffect& fx = *bk::CreateEffect::Ins;
    const bk::CreateFix& fix = *bk::CreateFix::Ins;
    for (const std::string* t :
         {&fx.ObjCauLua, &fx.ObjFireCircle, &fx.ObjDaVo, &fx.ObjTextCoin, &fx.ObjCoin, &fix.ObjManhStar_1,
          &fix.ObjManhStar_2, &fix.ObjManhStar_3, &fix.ObjFireNho, &fix.objCoin})
      warm(*t, 60);
    for (const auto* list : {&fix.impactBody, &fix.impactHead, &fix.impact_HandLeft, &fix.impact_HandRight,
                             &fix.impact_FootLeft, &fix.impact_FootRight})
      for (const std::string& t : *list) warm(t, 2);
    for (int i = 0; i < 50; ++i) game_.frame();
    bk::GameObject* hand = rt_.activeScene().find("HandRight");
    bk::Vec3 torso = rt_.activeScene().find("Body")->transform().position();
    // Finger down beside the character, then brought up under the right hand.
    bk::Vec3 start{torso.x + 7, torso.y - 2.5f, 0};
    finger_ = bk::Camera::main()->worldToScreen(start);
    bk::Input::feedPointer(true, finger_);
    game_.frame();
    for (int i = 1; i <= 30; ++i) {
      bk::Vec3 h = hand->transform().position();
      bk::Vec3 under{h.x - 1.55f, h.y - 1.2f, 0};
      float k = std::min(1.f, i / 10.f);
      finger_ = bk::Camera::main()->worldToScreen(start + (under - start) * k);
      frame();
    }
    for (int i = 0; i < kWarmFrames; ++i) frame();
  }
  void frame() {
    // Keep the character up so every frame is a frame of shocking it, and the shower going.
    if (bk::HpBodyCTL::Ins) bk::HpBodyCTL::Ins->HPCurrent = 70;
    bk::MainGame& mg = *bk::MainGame::Ins;
    if (bk::MainUi::Ins && !bk::MainUi::Ins->IsSaoRoi) mg.startSequence(mg.ActionStat());
    bk::Input::feedPointer(true, finger_);
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }
  // n instances of a template built and handed out once, far above the field, then put back.
  void warm(const std::string& templ, int n) {
    std::vector<bk::GameObject*> out;
    for (int i = 0; i < n; ++i)
      if (bk::GameObject* g = rt_.pool().spawn(templ, {0, 500.f + 3.f * i, 0}, {})) out.push_back(g);
    for (bk::GameObject* g : out) rt_.pool().despawn(g);
  }
  bool holding() {
    bk::GameObject* b = bk::MainGame::Ins->objGameOne.get();
    auto* e = b ? b->getComponent<bk::ElectronBarton>() : nullptr;
    return e && e->isNoClick;
  }
  double objects() { return static_cast<double>(rt_.activeScene().objects().size()); }
  int stars() { return rt_.pool().instanceCount(bk::CreateFix::Ins->Shootingstar); }

 private:
  bench::MainGameBench game_;
  bk::Runtime& rt_;
  bk::Vec2 finger_;
};

void BM_BatonAndStarShowerFrame(benchmark::State& state) {
  BatonStarsScene scene;
  if (!scene.holding()) {
    state.SkipWithError("the baton holds no part");
    return;
  }
  double objectsBefore = scene.objects();
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(); });
  r.report(state);
  state.counters["star_instances"] = scene.stars();
  state.counters["new_objects"] = scene.objects() - objectsBefore;
  state.counters["still_holding"] = scene.holding() ? 1 : 0;
}

BENCHMARK(BM_BatonAndStarShowerFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
