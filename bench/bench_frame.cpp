// One whole engine frame against the limit: a bare Box2D world stepping the same bodies.
// The scene: 200 dynamic bodies (boxes and balls tumbling in a bowl, so contacts never stop),
// 100 components each running a timed sequence, and 100 endless tweens. Frames of 0.02 s, one
// physics step each. Budget: ratio <= 1.25 and no heap allocation in a steady frame.
//
//   bench_frame
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>

#include "bench/SideBySide.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

constexpr int kBodies = 200, kSequences = 100, kTweens = 100;
constexpr float kStep = 0.02f;

// A bowl of three edges, open at the top.
const b2Vec2 kBowl[4] = {{-14, 14}, {-9, 0}, {9, 0}, {14, 14}};

b2Vec2 start(int i) { return b2Vec2(-7.f + (i % 14) * 1.05f, 2.f + (i / 14) * 1.1f); }
bool isBall(int i) { return i % 3 == 0; }

// Spins the bowl's contents a little every step, so the pile keeps moving and nothing sleeps.
b2Vec2 stir(int frame, int i) { return b2Vec2(((frame + i) % 50 < 25) ? 6.f : -6.f, 0); }

class Bare {
 public:
  Bare() : world_(b2Vec2(0, -9.81f)) {
    b2BodyDef gd;
    b2Body* ground = world_.CreateBody(&gd);
    // Two-sided segments, as the engine's edge collider builds them.
    for (int i = 0; i < 3; ++i) {
      b2EdgeShape edge;
      edge.SetTwoSided(kBowl[i], kBowl[i + 1]);
      ground->CreateFixture(&edge, 0);
    }
    b2PolygonShape box;
    box.SetAsBox(0.45f, 0.45f);
    b2CircleShape ball;
    ball.m_radius = 0.45f;
    for (int i = 0; i < kBodies; ++i) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = start(i);
      bodies_[i] = world_.CreateBody(&d);
      b2FixtureDef f;
      f.shape = isBall(i) ? static_cast<b2Shape*>(&ball) : static_cast<b2Shape*>(&box);
      f.density = 1;
      f.friction = 0.4f;
      bodies_[i]->CreateFixture(&f);
    }
  }
  void frame(int n) {
    for (int i = 0; i < kBodies; ++i) bodies_[i]->ApplyForceToCenter(stir(n, i), true);
    world_.Step(kStep, 8, 3);
  }

 private:
  b2World world_;
  b2Body* bodies_[kBodies];
};

class Ticker : public bk::Component {
 public:
  int ticks = 0;
  void start() override { startSequence(run()); }
  bk::Sequence run() {
    while (true) {
      co_await bk::Seconds(0.05f);
      ++ticks;
    }
  }
};

class Engine {
 public:
  Engine() : world_(rt_) {
    bk::Scene& s = rt_.activeScene();
    bk::GameObject* ground = s.createObject("bowl");
    auto& edge = ground->addComponent<bk::EdgeCollider2D>();
    std::vector<bk::Vec2> pts;
    for (const b2Vec2& p : kBowl) pts.push_back({p.x, p.y});
    edge.setPoints(pts);
    for (int i = 0; i < kBodies; ++i) {
      bk::GameObject* g = s.createObject("piece");
      g->transform().setPosition({start(i).x, start(i).y, 0});
      auto& rb = g->addComponent<bk::Rigidbody2D>();
      rb.setAngularDrag(0);
      rb.setUseAutoMass(true);  // mass from density 1, as in the bare world
      if (isBall(i)) g->addComponent<bk::CircleCollider2D>().setRadius(0.45f);
      else g->addComponent<bk::BoxCollider2D>().setSize({0.9f, 0.9f});
      bodies_[i] = &rb;
    }
    for (int i = 0; i < kSequences; ++i) s.createObject("ticker")->addComponent<Ticker>();
    for (int i = 0; i < kTweens; ++i) {
      bk::GameObject* g = s.createObject("pulse");
      rt_.tweens().scale(g->transform(), 1.5f, 0.3f + 0.01f * i).setLoops(-1, bk::LoopType::Yoyo);
    }
  }
  void frame(int n) {
    for (int i = 0; i < kBodies; ++i) {
      b2Vec2 f = stir(n, i);
      bodies_[i]->addForce({f.x, f.y});
    }
    rt_.frame(kStep);
  }

 private:
  bk::Runtime rt_;
  bk::PhysicsWorld world_;
  bk::Rigidbody2D* bodies_[kBodies];
};

// Both in one loop, so both see the same machine at the same moment.
void BM_FrameAgainstBareStep(benchmark::State& state) {
  Bare bare;
  Engine engine;
  int n = 0;
  for (; n < 150; ++n) {  // pile up, start every sequence and tween, warm every pool
    bare.frame(n);
    engine.frame(n);
  }
  bench::SideBySide r = bench::runSideBySide(
      state, [&] { bare.frame(n); }, [&] { engine.frame(n++); });
  state.counters["bare_us"] = r.referenceUs;
  state.counters["frame_us"] = r.engineUs;
  state.counters["ratio"] = r.ratio();
  state.counters["allocs_per_frame"] = r.allocsPerFrame;
}

BENCHMARK(BM_FrameAgainstBareStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
