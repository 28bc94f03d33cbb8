#pragma once
// The HUD with the shop and the meta panels as the game scene lays them out (MetaPanels), over a
// memory store: the controllers (dispatcher, sound, vibration, hints, first-run layout) wake
// first, then the canvas, as in the scene. The services controller has no ad network, so an
// interstitial completes at once; with `api->testGame` a rewarded video pays at once too.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/hud/Tutorial.hpp"
#include "game/hud/TutorialStart.hpp"
#include "game/play/MainGame.hpp"
#include "game/scene/MetaPanels.hpp"
#include "game/services/API.hpp"
#include "game/state/Ulit.hpp"
#include "game/ui/WeaponShop.hpp"
#include "support/ScopedStore.hpp"

namespace bk::test {

class MetaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    Ulit::resetForTests();
  }
  void TearDown() override { Ulit::resetForTests(); }

  // Builds and wakes everything; the store holds what the test set before.
  void build() {
    Scene& s = rt.activeScene();
    GameObject* services = s.createObject("Services", nullptr, false);
    api = &services->addComponent<API>();
    services->setActive(true);
    torso = s.createObject("Body");
    torso->transform().setPosition({0, -4.6f, 0});
    GameObject* controllers = s.createObject("Controllers", nullptr, false);
    sound = &controllers->addComponent<SoundManager>();
    sound->Setup();
    vibration = &controllers->addComponent<VibrationScreen>();
    tutorial = &controllers->addComponent<Tutorial>();
    tutorialStart = &controllers->addComponent<TutorialStart>();
    game = &controllers->addComponent<MainGame>();
    Canvas& canvas = Canvas::create(s, "Canvas");
    canvas.gameObject().setActive(false);
    RectTransform& root = *canvas.gameObject().getComponent<RectTransform>();
    ui = &canvas.gameObject().addComponent<MainUi>();
    RectTransform& counter = RectTransform::create("CoinCounter", root.transform());
    RectTransform& icon = RectTransform::create("CoinIcon", counter.transform());
    RectTransform& text = RectTransform::create("TextGold", counter.transform());
    coinText = &text.gameObject().addComponent<Text>();
    ui->textGold = coinText;
    shop = &canvas.gameObject().addComponent<WeaponShop>();
    shop->build(ui->build(root));
    MetaPanels::Build({.root = &root,
                       .ui = ui,
                       .shop = shop,
                       .coinIcon = &icon,
                       .coinCounter = &counter,
                       .tutorial = tutorial,
                       .tutorialStart = tutorialStart,
                       .torso = torso,
                       .startCategory = 3,
                       .startValue = 1});
    MetaPanels::HoldBackControls(*ui, *tutorialStart, root);
    controllers->setActive(true);
    canvas.gameObject().setActive(true);
    frame();
  }

  void frame() { rt.frame(1.f / 60); }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) frame();
  }
  // Runs until `done` holds, at most `limit` seconds; false when it never did.
  template <class F>
  bool runUntil(F done, float limit) {
    for (float t = 0; t < limit; t += 1.f / 60) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  GameObject* find(const std::string& name) {
    for (auto& o : rt.activeScene().objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  // A tap on the button named `name`, as a script's `press` does; false when it cannot be pressed.
  bool press(const std::string& name) {
    GameObject* g = find(name);
    return g && g->activeInHierarchy() && EventSystem::click(*g);
  }
  bool shown(const std::string& name) {
    GameObject* g = find(name);
    return g && g->activeInHierarchy();
  }

  ScopedStore store;
  Runtime rt;
  API* api = nullptr;
  GameObject* torso = nullptr;
  SoundManager* sound = nullptr;
  VibrationScreen* vibration = nullptr;
  Tutorial* tutorial = nullptr;
  TutorialStart* tutorialStart = nullptr;
  MainGame* game = nullptr;
  MainUi* ui = nullptr;
  Text* coinText = nullptr;
  WeaponShop* shop = nullptr;
};

}  // namespace bk::test
