#pragma once
// The whole game scene on a 1280x720 screen, with the finger driven through Input as the window
// feeds it and the character's damage entry recording what it is dealt. The animated figure has
// handed over to the ragdoll, which stands still where the figure stood (no toss, no behaviour
// machine, and no hit reaches the health to wake it). One frame is 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/character/MousePos.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/MainGameScene.hpp"
#include "support/ScopedStore.hpp"

namespace bk::test {

class GameScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    Random::seed(5);
    world = std::make_unique<PhysicsWorld>(rt);
    MainGameScene::registerWith(rt);
    ASSERT_TRUE(rt.scenes().loadSceneNow(MainGameScene::kName));
    frame();
    ASSERT_NE(ChangeAni::Ins, nullptr);
    ChangeAni::Ins->TossVelocity = {0, 0};
    ChangeAni::Ins->ActionAtive();
    if (MousePos::Ins) MousePos::Ins->CheckThungRac = false;
    run(0.5f);  // standing on the floor
    recorder = rt.activeScene().createObject("DamageRecorder");
    HpBodyCTL::takeDame.set(recorder, [this](float d) { dealt.push_back(d); });
  }
  void TearDown() override { Input::reset(); }

  void frame() { rt.frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
  }
  GameObject* find(const char* name) { return rt.activeScene().find(name); }
  Vec2 at(const char* name) { return find(name)->transform().position().xy(); }
  Rigidbody2D* body(const char* name) { return find(name)->getComponent<Rigidbody2D>(); }
  float total() const { return std::accumulate(dealt.begin(), dealt.end(), 0.f); }
  int active(const std::string& templ) { return rt.pool().activeCount(templ); }

  Vec2 screenOf(Vec2 w) const { return Camera::main()->worldToScreen({w.x, w.y, 0}); }
  void press(Vec2 w) {
    finger = screenOf(w);
    Input::feedPointer(true, finger);
  }
  void moveTo(Vec2 w) {
    finger = screenOf(w);
    Input::feedPointerPosition(finger);
  }
  void lift() { Input::feedPointer(false, finger); }
  // A drag held at w for n frames, moving a little every frame (a still finger reports no drag).
  void drag(Vec2 w, int n) {
    for (int i = 0; i < n; ++i) {
      moveTo(w + Vec2{i % 2 ? 0.05f : 0.f, 0});
      frame();
    }
  }
  void tap(Vec2 w) {
    press(w);
    frame();
    lift();
    frame();
  }
  void select(int category, int value) { MainGame::Ins->SelectWeapon(category, value); }

  // Before the runtime, so components still find it while the runtime shuts down.
  ScopedStore store;
  Runtime rt;
  std::unique_ptr<PhysicsWorld> world;
  GameObject* recorder = nullptr;
  std::vector<float> dealt;
  Vec2 finger;
};

}  // namespace bk::test
