// The attack robot firing its laser at the character, the flying gun dragged above it firing homing
// volleys, and the lamp genie punching it, all at once for 10 s, against the bare Box2D step of
// the very same world. One frame of 0.02 s is one physics step, so the ratio is (whole frame) /
// (bare step). Everything runs 15 s before measuring (burning effects live 10 s, bullets 6 s), so
// the pool holds all it needs; allocs_per_frame is counted after that. What little it still counts
// is the character's side: the bullet holes its parts keep and the flames they carry (a part's list
// of children grows past its longest yet), the coins it drops as it is hurt, and new contact pairs
// as the thrown parts meet new things.
//
//   bench_machines
#include <benchmark/benchmark.h>

#include "bench/MainGameBench.hpp"
#include "bench/SideBySide.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/CreateEffect.hpp"
#include "game/play/CreateFix.hpp"
#include "game/play/MainGame.hpp"
#include "game/weapons/fighters/LampGodCTL.hpp"
#include "game/weapons/robots/DiaBayCTL.hpp"
#include "game/weapons/robots/RobotCTL.hpp"

namespace {

constexpr int kFrames = 500;      // 10 s
constexpr int kWarmFrames = 750;  // 15 s

class MachinesScene {
 public:
  MachinesScene() : rt_(game_.rt()) {
    bk::CreateFix& fix = *bk::CreateFix::Ins;
    bk::CreateEffect& fx = *bk::CreateEffect::Ins;
    // The machines work on the ragdoll: the animated figure hands over first.
    if (bk::ChangeAni::Ins) bk::ChangeAni::Ins->ActionAtive();
    // Hit flashes, wound pieces and coins are each one of several templates picked at random, so
    // each one's high-water mark creeps up for a long time: fill them up front.
    for (const std::string& hit : fx.ObjHit_One) rt_.pool().prewarm(hit, 60);
    rt_.pool().prewarm(fx.ObjHitMouse, 60);
    game_.warm(fix.objBulletFollow, 40);
    for (const auto* list : {&fix.impactHead, &fix.impactBody, &fix.impact_HandLeft, &fix.impact_HandRight,
                             &fix.impact_FootLeft, &fix.impact_FootRight})
      for (const std::string& piece : *list) rt_.pool().prewarm(piece, 20);
    for (const std::string* coin : {&fix.objCoin, &fx.ObjCoin, &fx.ObjTextCoin}) game_.warm(*coin, 20);
    // A bullet hole stays on its part (the parts never give them back), and homing bullets land
    // several a second: enough for the whole run, built before it.
    rt_.pool().prewarm(fx.ObjBulletLo, 400);
    // The laser burns a part every 0.3 s and each fire burns 10 s; its hit flashes overlap too.
    rt_.pool().prewarm(fx.ObjFireCircle, 80);
    rt_.pool().prewarm(fx.ObjLaze, 20);
    // The robot and the gun share the dispatcher's slot, so the bench puts them out itself.
    robot_ = rt_.pool().spawn(fix.ObjRobot, {-11, -5.5f, 0}, {})->getComponent<bk::RobotCTL>();
    gun_ = rt_.pool().spawn(fix.ObjSungNhieuNong, {11, -2, 0}, {})->getComponent<bk::DiaBayCTL>();
    genie_ = fix.CreateThanDenAmanda(2.5f, -6.5f, 0)->getComponent<bk::LampGodCTL>();
    for (int i = 0; i < 120; ++i) game_.frame();
    bk::PointerEvent none;
    for (int rub = 0; rub < 4; ++rub) genie_->onPointerUp(none);
    for (int i = 0; i < 60; ++i) game_.frame();
    // The finger drags the gun; the robot fires its laser and the genie punches, as if two more
    // fingers worked them.
    gunScreen_ = bk::Camera::main()->worldToScreen(gun_->transform().position());
    bk::Input::feedPointer(true, gunScreen_);
    game_.frame();
    robot_->isHandRight = robot_->isLaser = true;
    if (bk::LineRenderer* l = robot_->line.get()) l->gameObject().setActive(true);
    genie_->isMove = true;
    for (int i = 0; i < kWarmFrames; ++i) frame();
  }
  void frame() {
    // Keep the character standing so every frame of the run is a frame of hitting it.
    if (bk::HpBodyCTL::Ins) bk::HpBodyCTL::Ins->HPCurrent = 70;
    // A finger that never rests, so every frame is a drag frame of the gun; the robot's arm aims
    // at it, through the torso.
    wiggle_ = -wiggle_;
    bk::Input::feedPointer(true, gunScreen_ + bk::Vec2{wiggle_, 0});
    game_.frame();
  }
  void bareStep() { game_.bareStep(); }
  bool allOut() {
    return robot_->isActiveAndEnabled() && gun_->isActiveAndEnabled() && genie_->isActiveAndEnabled() && gun_->isMove &&
           genie_->isActive;
  }
  int volleys() const { return gun_->volleys(); }
  int punches() const { return genie_->punches(); }
  int bullets() { return rt_.pool().instanceCount(bk::CreateFix::Ins->objBulletFollow); }
  double objects() { return static_cast<double>(rt_.activeScene().objects().size()); }

 private:
  bench::MainGameBench game_;
  bk::Runtime& rt_;
  bk::RobotCTL* robot_ = nullptr;
  bk::DiaBayCTL* gun_ = nullptr;
  bk::LampGodCTL* genie_ = nullptr;
  bk::Vec2 gunScreen_;
  float wiggle_ = 2;
};

void BM_MachinesFrame(benchmark::State& state) {
  MachinesScene scene;
  if (!scene.allOut()) {
    state.SkipWithError("the robot, the gun and the genie are not all at work");
    return;
  }
  double objectsBefore = scene.objects();
  int volleys = scene.volleys(), punches = scene.punches();
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { scene.bareStep(); }, [&] { scene.frame(); });
  r.report(state);
  state.counters["volleys"] = scene.volleys() - volleys;
  state.counters["punches"] = scene.punches() - punches;
  state.counters["bullet_instances"] = scene.bullets();
  state.counters["new_objects"] = scene.objects() - objectsBefore;
}

BENCHMARK(BM_MachinesFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
