#pragma once
// The whole game scene in a memory store, driven frame by frame, with its buttons pressed by
// object name as a script does. With `adsGranted` a services controller in test-build mode stands
// by: interstitials close and rewarded videos pay at once. Without it there is no services
// controller: interstitial flows go on at once and a rewarded video never pays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/character/HpBodyCTL.hpp"
#include "game/scene/MainGameScene.hpp"
#include "game/services/API.hpp"
#include "game/state/Ulit.hpp"
#include "support/ScopedStore.hpp"

namespace bk::test {

class GameSceneRun : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    Random::seed(5);
  }
  void TearDown() override {
    physics.reset();
    rt.reset();
    Input::reset();
    Ulit::resetForTests();
  }

  // A fresh scene on the current store.
  void launch(bool adsGranted = false) {
    physics.reset();
    rt.reset();
    Ulit::resetForTests();
    rt = std::make_unique<Runtime>();
    physics = std::make_unique<PhysicsWorld>(*rt);
    if (adsGranted) {
      GameObject* services = rt->persistentScene().createObject("Services", nullptr, false);
      services->addComponent<API>().testGame = true;
      services->setActive(true);
    }
    MainGameScene::registerWith(*rt);
    ASSERT_TRUE(rt->scenes().loadSceneNow(MainGameScene::kName));
    run(0.5f);
  }

  // Ends the scene (before a test swaps the store under it).
  void shutdown() {
    physics.reset();
    rt.reset();
  }
  void frame() { rt->frame(kFrame); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) frame();
  }
  GameObject* find(const std::string& name) {
    for (auto& o : rt->activeScene().objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  // Clicks the visible, usable button of that name (in the scene or among the objects kept
  // across scenes); false when there is none.
  bool press(const std::string& name) {
    for (Scene* s : {&rt->activeScene(), &rt->persistentScene()})
      for (auto& o : s->objects())
        if (o->name() == name && o->activeInHierarchy() && EventSystem::click(*o)) return true;
    return false;
  }
  bool shown(const std::string& name) {
    GameObject* g = find(name);
    return g && g->activeInHierarchy();
  }
  // From full health down to the knock-out, then the wait until its panel opens.
  void knockOut() {
    HpBodyCTL* hp = HpBodyCTL::Ins;
    ASSERT_TRUE(hp && hp->OnAccept);
    HpBodyCTL::takeDame(hp->HPCurrent - HpBodyCTL::KnockOutHp);
    run(2.6f);
  }

  ScopedStore store;
  std::unique_ptr<Runtime> rt;
  std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace bk::test
