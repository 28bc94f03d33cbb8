#pragma once
// The services as the loading scene puts them together: API with both ad adapters and the
// remote configuration on one object, each adapter on its own house-ad network, an in-memory
// analytics sink and a memory store. Ads fill as `fill` says (0 unless a test asks).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/services/AnalyticsSink.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/services/API.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/services/FireBaseRemoteConfig.hpp"
#include "game/services/MaxManager.hpp"
#include "game/ui/ads/HouseAdNetwork.hpp"
#include "game/ui/ads/HouseAdSettings.hpp"
#include "support/ScopedStore.hpp"

namespace bk::test {

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    previousSink = AnalyticsSink::current();
    AnalyticsSink::current() = &sink;
    HouseAdSettings::current() = HouseAdSettings{};
    HouseAdSettings::current().latency = 0.2f;
    rt.addSystem(&events);
  }
  void TearDown() override {
    AnalyticsSink::current() = previousSink;
    HouseAdSettings::current() = HouseAdSettings{};
  }
  // Builds the services; `ready`: the analytics check answers "available" on the next frame.
  void start(float fill, bool ready = true, bool init = true) {
    HouseAdSettings::current().fill = fill;
    if (!ready) AnalyticsSink::current() = nullptr;
    GameObject* g = rt.activeScene().createObject("API", nullptr, false);
    api = &g->addComponent<API>();
    max = &g->addComponent<MaxManager>();
    admob = &g->addComponent<AdmobManager>();
    api->Max = max;
    api->AdmobManager = admob;
    api->FireBaseRemoteConfig = &g->addComponent<FireBaseRemoteConfig>();
    max->Configure();
    admob->Configure();
    Canvas& ads = HouseAdNetwork::overlay(rt);
    mediated = &ads.gameObject().addComponent<HouseAdNetwork>();
    direct = &ads.gameObject().addComponent<HouseAdNetwork>();
    max->useNetwork(mediated, mediated);
    admob->useNetwork(direct, direct);
    g->setActive(true);
    if (init) {
      max->InitMax();
      admob->InitAdMob();
    }
    run(0.5f);
  }
  void run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) rt.frame(1.f / 60);
  }
  bool press(const std::string& name) {
    for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
      for (auto& o : s->objects())
        if (o->name() == name && o->activeInHierarchy() && EventSystem::click(*o)) return true;
    return false;
  }
  // The events the sink took for `to`, in order.
  std::vector<std::string> events_(const char* to = "analytics") const {
    std::vector<std::string> out;
    for (const auto& e : sink.recent())
      if (e["to"] == to) out.push_back(e["event"].get<std::string>());
    return out;
  }
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : sink.recent()) n += e["to"] == "analytics" && e["event"] == event;
    return n;
  }

  ScopedStore store;
  AnalyticsSink sink{AnalyticsSink::Options{"", 0, 200}};
  AnalyticsSink* previousSink = nullptr;
  EventSystem events;
  Runtime rt;
  API* api = nullptr;
  MaxManager* max = nullptr;
  AdmobManager* admob = nullptr;
  HouseAdNetwork* mediated = nullptr;
  HouseAdNetwork* direct = nullptr;
};

}  // namespace bk::test
