#pragma once
// The busy scene, as data both of its builders read: ragdolls of six parts (torso, head, two arms,
// two legs, five hinges each) dropped onto a heap of props between two walls. The engine scene
// (bench/BusyScene.hpp) and its bare Box2D twin (bench/BareBusyWorld.hpp) build the same bodies,
// shapes and hinges in the same order from it, so the two steps solve the same problem.
#include <vector>

namespace bench {

struct BusyLayout {
  enum class Shape { Box, Circle };
  struct Part {
    Shape shape;
    float w, h;       // box size, or circle diameter in w
    float x, y;       // world position (for ragdoll parts: relative to the ragdoll's root)
    float angle = 0;  // radians
    int ragdoll = -1;
  };
  struct Hinge {
    int limb, torso;  // indices into parts
    float ax, ay;     // anchor in the limb's own space
  };
  struct Ragdoll {
    float x, y;  // the root object every part of the ragdoll is a child of
  };

  static constexpr int kRagdolls = 10, kProps = 140, kPartsPerRagdoll = 6, kHingesPerRagdoll = 5;
  static constexpr float kStep = 1.f / 60.f;
  static constexpr int kFrames = 3000;

  float halfWidth = 0;
  std::vector<Ragdoll> ragdolls;
  std::vector<Part> parts;  // every dynamic body: ragdoll parts first, then the props
  std::vector<Hinge> hinges;

  // `scale` copies of the scene side by side on a floor `scale` times as wide.
  static BusyLayout make(int scale = 1) {
    BusyLayout L;
    L.halfWidth = 20.f * static_cast<float>(scale);
    for (int s = 0; s < scale; ++s) {
      float left = -L.halfWidth + 40.f * static_cast<float>(s);
      for (int r = 0; r < kRagdolls; ++r) {
        int ragdoll = static_cast<int>(L.ragdolls.size());
        L.ragdolls.push_back({left + 3.f + 3.7f * static_cast<float>(r), 14.f + static_cast<float>(r % 3)});
        int torso = static_cast<int>(L.parts.size());
        L.parts.push_back({Shape::Box, 0.6f, 1.0f, 0, 0, 0, ragdoll});
        L.parts.push_back({Shape::Circle, 0.5f, 0.5f, 0, 0.8f, 0, ragdoll});
        L.parts.push_back({Shape::Box, 0.2f, 0.7f, -0.45f, 0.05f, 0.3f, ragdoll});
        L.parts.push_back({Shape::Box, 0.2f, 0.7f, 0.45f, 0.05f, -0.3f, ragdoll});
        L.parts.push_back({Shape::Box, 0.25f, 0.8f, -0.17f, -0.9f, 0, ragdoll});
        L.parts.push_back({Shape::Box, 0.25f, 0.8f, 0.17f, -0.9f, 0, ragdoll});
        L.hinges.push_back({torso + 1, torso, 0, -0.25f});
        L.hinges.push_back({torso + 2, torso, 0, 0.3f});
        L.hinges.push_back({torso + 3, torso, 0, 0.3f});
        L.hinges.push_back({torso + 4, torso, 0, 0.35f});
        L.hinges.push_back({torso + 5, torso, 0, 0.35f});
      }
      for (int p = 0; p < kProps; ++p) {
        int col = p % 20, row = p / 20;
        float x = left + 1.5f + 1.85f * static_cast<float>(col) + 0.4f * static_cast<float>(row % 2);
        float y = 0.8f + 1.3f * static_cast<float>(row);
        if (p % 3 == 0) L.parts.push_back({Shape::Circle, 0.8f, 0.8f, x, y});
        else L.parts.push_back({Shape::Box, 0.9f, 0.6f + 0.1f * static_cast<float>(p % 4), x, y, 0.1f * (p % 5)});
      }
    }
    return L;
  }
};

}  // namespace bench
