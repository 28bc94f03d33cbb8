#pragma once
// The real game scene for a benchmark: a memory store, the runtime with its physics world, the
// MainGame scene loaded on a 1280x720 screen with one frame run. bareStep() is the bare Box2D step
// of that very world, the limit the game's frame is compared with. One frame of 0.02 s is exactly
// one physics step.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/scene/GameScenes.hpp"

namespace bench {

class MainGameBench {
 public:
  static constexpr float kStep = 0.02f;

  MainGameBench() : world_(rt_) {
    bk::KeyValueStore::current() = &store_;
    bk::Input::reset();  // a repetition starts with the finger up
    bk::Screen::setSize(1280, 720);
    bk::registerGameScenes(rt_);
    rt_.scenes().loadSceneNow("MainGame");
    rt_.frame(kStep);
  }
  ~MainGameBench() {
    bk::Input::reset();
    bk::KeyValueStore::current() = nullptr;
  }
  MainGameBench(const MainGameBench&) = delete;
  MainGameBench& operator=(const MainGameBench&) = delete;

  bk::Runtime& rt() { return rt_; }
  void frame() { rt_.frame(kStep); }
  // `count` instances of a template handed out once and back, far above the field: built, woken
  // and joined to the physics world before the measured frames, as a long game would have them.
  void warm(const std::string& templ, int count) {
    std::vector<bk::GameObject*> out;
    for (int i = 0; i < count; ++i)
      if (bk::GameObject* g = rt_.pool().spawn(templ, {0, 200, 0}, {})) out.push_back(g);
    rt_.frame(kStep);
    for (bk::GameObject* g : out) rt_.pool().despawn(g);
    rt_.frame(kStep);
  }
  void bareStep() { world_.box2d().Step(kStep, world_.velocityIterations, world_.positionIterations); }

 private:
  bk::KeyValueStore store_;
  bk::Runtime rt_;
  bk::PhysicsWorld world_;
};

}  // namespace bench
