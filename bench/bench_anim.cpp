// Five skeletons of 20 bones, every bone keyed (bezier rotations, some translations, scales, slot
// colours and attachments, events), posed once per frame. Reports the cost of a frame as a share
// of a 60 Hz frame, and heap allocations per steady frame (must be zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonLoader.hpp"
#include "engine/anim/SkeletonPose.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/RenderSystem.hpp"

#include "bench/AllocationCounter.hpp"

namespace {

using namespace bk;
using nlohmann::json;

constexpr int kSkeletons = 5;
constexpr int kBones = 20;
constexpr float kFrame = 1 / 60.f;

// A 20-bone tree (bone i hangs off bone (i - 1) / 2), one slot per bone, every bone rotating
// through four bezier keys; every fourth bone also moves, every sixth scales; three slots change
// colour, one swaps its picture, and two events fire per pass.
std::shared_ptr<const SkeletonData> benchSkeleton() {
  const char* sprites[] = {"anim_demo/torso", "anim_demo/head", "anim_demo/arm_upper", "anim_demo/forearm",
                           "anim_demo/leg"};
  json j;
  json& bones = j["bones"] = json::array();
  json& slots = j["slots"] = json::array();
  json& skin = j["skins"]["default"];
  json& run = j["animations"]["Run"];
  for (int i = 0; i < kBones; ++i) {
    std::string name = "b" + std::to_string(i);
    json b = {{"name", name}, {"x", 0.3 * (i % 3)}, {"y", 0.4}, {"rotation", 10 * (i % 5)}};
    if (i > 0) b["parent"] = "b" + std::to_string((i - 1) / 2);
    bones.push_back(b);
    slots.push_back({{"name", name}, {"bone", name}, {"attachment", "a"}});
    skin[name]["a"] = {{"sprite", sprites[i % 5]}, {"y", 0.2}, {"width", 0.3}, {"height", 0.5}};
    json ease = {0.4, 0, 0.6, 1};
    run["bones"][name]["rotate"] = {{{"time", 0}, {"angle", 0}, {"curve", ease}},
                                    {{"time", 0.25}, {"angle", 20 + i}, {"curve", ease}},
                                    {{"time", 0.5}, {"angle", -15}, {"curve", ease}},
                                    {{"time", 1}, {"angle", 0}}};
    if (i % 4 == 0) run["bones"][name]["translate"] = {{{"time", 0}}, {{"time", 0.5}, {"y", 0.1}}, {{"time", 1}}};
    if (i % 6 == 0) run["bones"][name]["scale"] = {{{"time", 0}}, {{"time", 0.5}, {"x", 1.2}}, {{"time", 1}}};
    if (i % 7 == 0)
      run["slots"][name]["color"] = {{{"time", 0}, {"color", "#FFFFFF"}}, {{"time", 1}, {"color", "#FF8080"}}};
  }
  skin["b1"]["b"] = {{"sprite", "anim_demo/hand"}, {"width", 0.3}, {"height", 0.3}};
  run["slots"]["b1"]["attachment"] = {{{"time", 0}, {"name", "a"}}, {{"time", 0.5}, {"name", "b"}}};
  run["events"] = {{{"time", 0.25}, {"name", "Step"}}, {{"time", 0.75}, {"name", "Step"}, {"int", 1}}};
  std::string err;
  auto d = SkeletonLoader::parse(j, "bench", &err);
  if (!d) std::fprintf(stderr, "%s\n", err.c_str());
  return d;
}

void report(benchmark::State& state, std::chrono::steady_clock::duration spent, long allocations) {
  double frames = static_cast<double>(state.iterations());
  double perFrame = std::chrono::duration<double>(spent).count() / frames;
  state.counters["us_per_frame"] = perFrame * 1e6;
  state.counters["share_of_60Hz_frame_%"] = perFrame / kFrame * 100;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  if (allocations > 0) state.SkipWithError("a steady frame allocated");
}

// The sampler alone: pose, world matrices and picture corners of five skeletons.
void BM_SampleFiveSkeletons(benchmark::State& state) {
  auto data = benchSkeleton();
  if (!data) return state.SkipWithError("skeleton did not load");
  const Animation* run = data->findAnimation("Run");
  std::vector<SkeletonPose> poses(kSkeletons, SkeletonPose(data));
  float t = 0;
  Vec2 corners[4];
  long before = bench::allocations.load();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    t += kFrame;
    if (t >= run->duration) t -= run->duration;
    for (int s = 0; s < kSkeletons; ++s) {
      SkeletonPose& p = poses[s];
      p.setBonesToSetupPose();
      run->apply(p, t + 0.1f * s);
      p.updateWorldTransforms();
      for (int i = 0; i < kBones; ++i)
        if (p.regionCorners(i, corners)) benchmark::DoNotOptimize(corners);
    }
  }
  report(state, std::chrono::steady_clock::now() - start, bench::allocations.load() - before);
}
BENCHMARK(BM_SampleFiveSkeletons);

// The components in a running game: a runtime frame (advance, events, pose) and their draw items.
void BM_FiveSkeletonComponentsFrame(benchmark::State& state) {
  auto data = benchSkeleton();
  if (!data) return state.SkipWithError("skeleton did not load");
  Runtime rt;
  RenderSystem rs;
  int steps = 0;
  for (int s = 0; s < kSkeletons; ++s) {
    GameObject* g = rt.activeScene().createObject("skeleton");
    g->transform().setPosition({-8.f + 4 * s, 0, 0});
    auto& skel = g->addComponent<SkeletonAnimation>();
    skel.setSkeletonData(data);
    skel.setAnimation(0, "Run", true);
    skel.onEvent([&steps](const std::string&, const EventData& e) { steps += 1 + e.intValue; });
    skel.onPoseApplied([&skel] { skel.findBone("b3")->x += 0.05f; });
  }
  for (int i = 0; i < 120; ++i) {  // warm up: sprites, queue storage
    rt.frame(kFrame);
    rs.collect();
  }
  long before = bench::allocations.load();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    rt.frame(kFrame);
    benchmark::DoNotOptimize(rs.collect().items().data());
  }
  report(state, std::chrono::steady_clock::now() - start, bench::allocations.load() - before);
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FiveSkeletonComponentsFrame);

}  // namespace

BENCHMARK_MAIN();
