#pragma once

namespace bk {

class Runtime;
class Scene;

// The game scene "MainGame": camera, backdrop, floor and walls, the ragdoll character, the scene
// controllers (touch dispatcher, spawners, HUD flags, feedback) and the interface canvas. Values
// come from assets/scene/MainGame.json.
class MainGameScene {
 public:
  static constexpr const char* kName = "MainGame";
  static void registerWith(Runtime& rt);
  static void build(Scene& scene);
};

}  // namespace bk
