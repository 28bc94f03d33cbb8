// One frame of a busy scene through the software renderer: 300 sprites, 20 lines, 60 screen quads
// standing in for interface elements, 5 skeletons playing a looped animation, and world and screen
// text. Reports the frame cost, the
// texture switches and draw calls of the frame, and heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

using namespace bk;

// The interface canvas's share of a frame: buttons and panels as screen quads, labels as text.
struct FakeInterface : Drawable {
  const Sprite* button = nullptr;
  const Sprite* panel = nullptr;
  int frame = 0;
  char score[32] = "Score 0";
  void submit(RenderQueue& q) override {
    for (int i = 0; i < 60; ++i) {
      // Ten columns 124 apart and six rows 48 apart: i = 23 lands in column 3, row 2, at (392,
      // 516). Each quad is 116 by 40, so neighbours never overlap, and the last one ends at (1252,
      // 700), inside the 1280 by 720 target.
      float x = 20.f + (i % 10) * 124.f, y = 420.f + (i / 10) * 48.f;
      Vec2 c[4] = {{x, y + 40}, {x + 116, y + 40}, {x + 116, y}, {x, y}};
      // Every sixth quad takes the panel picture, so ten panels are scattered among fifty buttons
      // and the picture changes within a row instead of once per frame.
      q.screenQuad(i % 6 == 0 ? panel : button, c, nullptr, Color::white());
    }
    for (int i = 0; i < 6; ++i)
      q.screenText(i == 0 ? std::string_view(score) : std::string_view("Play"), {30.f + i * 124.f, 428.f}, 22,
                   Color::white(), TextAlign::Center, 100);
    q.screenText("Level 12", {20, 20}, 36, Color::white(), TextAlign::Left);
  }
};

// Owns everything one benchmark draws. The runtime is declared first and so destroyed last, after
// the renderer and the interface; the raw pointers in moving belong to objects of its active
// scene.
struct Scene {
  Runtime rt;
  RenderSystem rs;
  std::unique_ptr<RenderDevice> device;
  FakeInterface ui;
  std::vector<Transform*> moving;

  Scene() {
    device = RenderDevice::createOffscreen(1280, 720);
    rt.activeScene().createObject("camera")->addComponent<Camera>();  // half height 12
    const char* names[] = {"demo/ball", "demo/crate", "demo/star"};
    for (int i = 0; i < 300; ++i) {
      GameObject* g = rt.activeScene().createObject("sprite");
      // Spreads the sprites without a random generator, so every run draws the same picture: i =
      // 10 gives x = 33.1 - 20 = 13.1 and y = 9.7 - 11 = -1.3. All centres stay inside the
      // camera's view, about 21.3 by 12 either side of the middle.
      g->transform().setPosition({std::fmod(i * 7.31f, 40.f) - 20.f, std::fmod(i * 3.17f, 22.f) - 11.f, 0});
      auto& r = g->addComponent<SpriteRenderer>();
      r.setSprite(names[i % 3]);
      // The layer follows the same i % 3 as the picture, so each layer holds sprites of one
      // picture only, whatever their order within it.
      r.sortingLayer = i % 3;
      r.sortingOrder = i % 7;
      if (i % 4 == 0) moving.push_back(&g->transform());
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* g = rt.activeScene().createObject("line");
      auto& l = g->addComponent<LineRenderer>();
      l.setPositionCount(8);
      for (int k = 0; k < 8; ++k) l.setPosition(k, {-18.f + k * 5.f, -9.f + i * 0.9f + (k % 2) * 0.6f, 0});
      l.setWidth(0.15f, 0.05f);
      l.setColors(Color::rgb(0xFFFFFF), Color::rgb(0xFF66CC, 0.4f));
      l.sortingLayer = 1;
    }
    for (int i = 0; i < 4; ++i) {
      GameObject* g = rt.activeScene().createObject("label");
      g->transform().setPosition({-15.f + i * 10.f, 8.f, 0});
      auto& t = g->addComponent<TextMesh>();
      char label[16];
      std::snprintf(label, sizeof label, "+%d", 100 * (i + 1));
      t.text = label;
      t.height = 0.8f;
      t.sortingLayer = 3;
    }
    for (int i = 0; i < 5; ++i) {
      GameObject* g = rt.activeScene().createObject("skeleton");
      g->transform().setPosition({-16.f + i * 8.f, -10.f, 0});
      auto& sk = g->addComponent<SkeletonAnimation>();
      sk.setSkeleton("anim/demo_bot.json");
      sk.setAnimation(0, i % 2 ? "Wave" : "Idle", true);
      sk.sortingLayer = 2;
    }
    // Both pictures are set before the interface is registered, because submit passes these
    // pointers on unchecked.
    ui.button = &SpriteLibrary::get("demo/button");
    ui.panel = &SpriteLibrary::get("demo/panel");
    RenderSystem::add(&ui);
    rt.frame(1 / 60.f);
  }
  // Registration hands over the address of a member, so it has to be withdrawn before that member
  // is destroyed.
  ~Scene() { RenderSystem::remove(&ui); }

  void step() {
    ++ui.frame;
    // A quarter of the sprites, 75, turn 3 degrees a frame, each 11 degrees ahead of the one
    // before: frame 100, i = 10 gives 410 % 360 = 50.
    for (size_t i = 0; i < moving.size(); ++i)
      moving[i]->setLocalEulerAngles({0, 0, static_cast<float>((ui.frame * 3 + i * 11) % 360)});
    rt.frame(1 / 60.f);  // the skeletons advance their animations
    // Drawn after the runtime's frame, so the picture shows the poses just computed.
    rs.render(*device);
  }
};

void BM_RenderFrame(benchmark::State& state) {
  Scene scene;
  // Has to come before the first step, which dereferences the device.
  if (!scene.device) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (int i = 0; i < 5; ++i) scene.step();  // fill the caches
  // Read after the warm frames, so what they allocate stays out of the count.
  long before = bench::allocations.load();
  for (auto _ : state) scene.step();
  long allocs = bench::allocations.load() - before;
  const RenderDevice::Stats& s = scene.device->stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["textureSwitches"] = s.textureSwitches;
  state.counters["items"] = s.items;
  state.counters["triangles"] = s.triangles;
  // Divided by the iteration count when reported: 50 allocations over 100 iterations show as 0.5.
  // The four counters above are given as they stand after the loop.
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The same frame without rasterising: collecting, building and sorting the queue.
void BM_SubmitAndSort(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 5; ++i) scene.step();
  long before = bench::allocations.load();
  // The runtime doesn't advance here, so each pass queues the same unmoving scene and animation
  // cost stays out of the time.
  for (auto _ : state) {
    RenderQueue& q = scene.rs.collect();
    // Using the sorted result keeps the compiler from dropping the work as unused.
    benchmark::DoNotOptimize(q.sorted().data());
  }
  long allocs = bench::allocations.load() - before;
  state.counters["items"] = scene.rs.queue().itemCount();
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SubmitAndSort)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
