// What the engine adds on top of Box2D: one frame of 200 boxes piled on a floor through the
// Runtime, PhysicsWorld, Rigidbody2D and BoxCollider2D, against a bare b2World stepping the same
// boxes. Reported as a ratio (budget: 1.25) and as heap allocations per frame (budget: 0).
//
//   bench_physics                      all cases
//   bench_physics --benchmark_filter=Ratio
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include <box2d/box2d.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;
constexpr int kSettleFrames = 200;  // four seconds: the boxes have landed and piled up

// Twenty columns of ten, rows shifted a little so the pile tumbles instead of standing in towers.
b2Vec2 boxStart(int i) {
  int col = i % 20, row = i / 20;
  return b2Vec2(-11.f + col * 1.1f + (row % 2) * 0.3f, 1.f + row * 1.2f);
}

// The reference: Box2D on its own, set up as our components set it up (unit boxes of mass 1,
// friction 0.4, a static floor).
class BareWorld {
 public:
  explicit BareWorld(bool sleep) : world_(b2Vec2(0, -9.81f)) {
    world_.SetAllowSleeping(sleep);
    b2BodyDef gd;
    b2Body* ground = world_.CreateBody(&gd);
    b2PolygonShape floor;
    floor.SetAsBox(20, 0.5f, b2Vec2(0, -0.5f), 0);
    ground->CreateFixture(&floor, 0);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < kBoxes; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = boxStart(i);
      d.angularDamping = 0.05f;
      b2Body* b = world_.CreateBody(&d);
      b2FixtureDef f;
      f.shape = &box;
      f.density = 1;
      f.friction = 0.4f;
      b->CreateFixture(&f);
    }
    for (int i = 0; i < kSettleFrames; ++i) frame();
  }
  void frame() { world_.Step(kStep, 8, 3); }
  int contacts() const { return world_.GetContactCount(); }

 private:
  b2World world_;
};

// Hears every collision of its box, as game components on every piece would.
class Listener : public bk::Component {
 public:
  long heard = 0;
  void onCollisionEnter(const bk::Contact&) override { ++heard; }
  void onCollisionStay(const bk::Contact&) override { ++heard; }
  void onCollisionExit(const bk::Contact&) override { ++heard; }
};

// The same boxes as game objects.
class EngineScene {
 public:
  EngineScene(bool sleep, bool listeners) : world_(rt_) {
    world_.box2d().SetAllowSleeping(sleep);
    bk::GameObject* floor = rt_.activeScene().createObject("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<bk::BoxCollider2D>().setSize({40, 1});
    for (int i = 0; i < kBoxes; ++i) {
      bk::GameObject* g = rt_.activeScene().createObject("box");
      b2Vec2 p = boxStart(i);
      g->transform().setPosition({p.x, p.y, 0});
      g->addComponent<bk::Rigidbody2D>();
      g->addComponent<bk::BoxCollider2D>();
      if (listeners) g->addComponent<Listener>();
    }
    for (int i = 0; i < kSettleFrames; ++i) frame();
  }
  void frame() { rt_.frame(kStep); }
  int contacts() { return world_.box2d().GetContactCount(); }

 private:
  bk::Runtime rt_;
  bk::PhysicsWorld world_;
};

void BM_BareStep(benchmark::State& state) {
  BareWorld bare(state.range(0) != 0);
  for (auto _ : state) bare.frame();
  state.counters["contacts"] = bare.contacts();
}

void BM_EngineFrame(benchmark::State& state) {
  EngineScene scene(state.range(0) != 0, state.range(1) != 0);
  long before = bench::allocations.load();
  for (auto _ : state) scene.frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["contacts"] = scene.contacts();
}

// Both in one loop, so both see the same machine at the same moment; the ratio is ours / bare.
void BM_Ratio(benchmark::State& state) {
  bool sleep = state.range(0) != 0;
  BareWorld bare(sleep);
  EngineScene scene(sleep, state.range(1) != 0);
  using Clock = std::chrono::steady_clock;
  Clock::duration bareTime{}, engineTime{};
  long before = bench::allocations.load();
  long engineAllocs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    bare.frame();
    auto t1 = Clock::now();
    long a0 = bench::allocations.load(std::memory_order_relaxed);
    scene.frame();
    engineAllocs += bench::allocations.load(std::memory_order_relaxed) - a0;
    auto t2 = Clock::now();
    bareTime += t1 - t0;
    engineTime += t2 - t1;
  }
  (void)before;
  double n = static_cast<double>(state.iterations());
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
  double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / n;
  state.counters["bare_us"] = bareUs;
  state.counters["engine_us"] = engineUs;
  state.counters["ratio"] = bareUs > 0 ? engineUs / bareUs : 0;
  state.counters["allocs_per_frame"] = static_cast<double>(engineAllocs) / n;
}

// Arguments: sleeping allowed (0: every box stays awake, the pile is solved every step), and for
// the engine whether every box carries a component that hears its collisions.
BENCHMARK(BM_BareStep)->ArgNames({"sleep"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"sleep", "hooks"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ratio)
    ->ArgNames({"sleep", "hooks"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
