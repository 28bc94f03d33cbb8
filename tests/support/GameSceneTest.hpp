#pragma once
// The real game scene "MainGame" for a test: a memory store, the runtime with its physics world,
// the scene loaded on a 1280x720 screen with a fixed random seed, every damage dealt recorded on
// its way to the health pool, and a finger that touches the field at world positions.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/GameScenes.hpp"
#include "support/ScopedStore.hpp"

namespace bk::test {

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    Random::seed(7);
    registerGameScenes(rt);
    ASSERT_TRUE(rt.scenes().loadSceneNow("MainGame"));
    frames(1);
    Slot<float> real = HpBodyCTL::takeDame;
    HpBodyCTL::takeDame.set([this, real](float d) {
      dealt.push_back(d);
      real(d);
    });
  }
  void TearDown() override { Input::reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // The finger at a world position: pressed, moved while pressed, lifted where it is.
  void down(Vec3 w) { Input::feedPointer(true, Camera::main()->worldToScreen(w)); }
  void move(Vec3 w) { Input::feedPointerPosition(Camera::main()->worldToScreen(w)); }
  void up() { Input::feedPointer(false, Input::pointerScreen()); }
  // A drag that moves a little every frame (a still finger reports no drag).
  void drag(Vec3 w, int n) {
    for (int i = 0; i < n; ++i) {
      move(w + Vec3{i % 2 ? 0.05f : 0.f, 0, 0});
      frames(1);
    }
  }
  float total() const { return std::accumulate(dealt.begin(), dealt.end(), 0.f); }
  int active(const std::string& templ) { return rt.pool().activeCount(templ); }

  MainGame& game() { return *MainGame::Ins; }
  GameObject* torso() { return game().BodyTarget.get(); }
  GameObject* head() { return game().Head_Target.get(); }
  GameObject* handLeft() { return game().HandL_Targert.get(); }
  GameObject* handRight() { return game().HandR_Targert.get(); }
  GameObject* footLeft() { return game().FootL_Target.get(); }
  GameObject* footRight() { return game().FootR_Target.get(); }

  ScopedStore store;
  Runtime rt;
  PhysicsWorld physics{rt};
  std::vector<float> dealt;
};

}  // namespace bk::test
