#pragma once
// The whole game scene "MainGame" on a 1280x720 screen, with a memory store, the finger driven
// through Input as the window feeds it, and the damage the character takes recorded on its way to
// the health pool.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"
#include "game/character/HpBodyCTL.hpp"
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
    Random::seed(7);
    rt = std::make_unique<Runtime>();
    world = std::make_unique<PhysicsWorld>(*rt);
    MainGameScene::registerWith(*rt);
    ASSERT_TRUE(rt->scenes().loadSceneNow(MainGameScene::kName));
    run(1.f);  // settle on the floor
    game = MainGame::Ins;
    hp = HpBodyCTL::Ins;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(hp, nullptr);
    // Every hit still reaches the health pool; the test also sees each amount.
    HpBodyCTL* pool = hp;
    HpBodyCTL::takeDame.set(pool, [this, pool](float d) {
      dealt.push_back(d);
      pool->TakeDamege(d);
    });
  }
  void TearDown() override {
    world.reset();
    rt.reset();
    Input::reset();
  }

  void frame() { rt->frame(kFrame); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
  }
  // Frames until `done` holds (at most `seconds`); false when it never did.
  template <class F>
  bool runUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  Vec2 screenOf(Vec2 w) { return Camera::main()->worldToScreen({w.x, w.y, 0}); }
  void press(Vec2 w) {
    finger = screenOf(w);
    Input::feedPointer(true, finger);
  }
  void moveTo(Vec2 w) {
    finger = screenOf(w);
    Input::feedPointerPosition(finger);
  }
  void lift() { Input::feedPointer(false, finger); }
  void tap(Vec2 w) {
    press(w);
    frame();
    lift();
    frame();
  }
  // One of the character's six parts by name.
  GameObject* part(std::string_view name) {
    GameObject* torso = Body::Ins ? &Body::Ins->gameObject() : nullptr;
    if (!torso || !torso->transform().parent()) return nullptr;
    for (Transform* t : torso->transform().parent()->children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
  Vec2 at(std::string_view name) { return part(name)->transform().position().xy(); }
  GameObject* spawn(std::string_view templ, Vec2 p, Vec2 velocity = {}) {
    GameObject* g = rt->pool().spawn(templ, {p.x, p.y, 0}, {0, 0, 0});
    bool moving = velocity.x != 0 || velocity.y != 0;
    if (auto* rb = g ? g->getComponent<Rigidbody2D>() : nullptr; rb && moving) rb->setVelocity(velocity);
    return g;
  }
  float total() const {
    float s = 0;
    for (float d : dealt) s += d;
    return s;
  }

  ScopedStore store;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<PhysicsWorld> world;
  MainGame* game = nullptr;
  HpBodyCTL* hp = nullptr;
  std::vector<float> dealt;
  Vec2 finger;
};

}  // namespace bk::test
