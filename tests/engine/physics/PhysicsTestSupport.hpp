#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk::test {

// Writes down every contact and pointer hook it gets, and can run a test's own reaction.
class Recorder : public Component {
 public:
  struct Entry {
    std::string what;   // "TriggerEnter", "CollisionStay", "PointerDown", ...
    std::string other;  // other object's name (contacts)
    Contact contact;
  };
  std::vector<Entry> log;
  std::function<void(const std::string&, const Contact&)> react;

  // The hook names in order, repeats of a stay folded into one "...Stay*".
  std::vector<std::string> sequence() const {
    std::vector<std::string> s;
    for (auto& e : log) {
      std::string w = e.what;
      bool stay = w.find("Stay") != std::string::npos;
      if (stay) w += "*";
      if (stay && !s.empty() && s.back() == w) continue;
      s.push_back(w);
    }
    return s;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (auto& e : log) n += e.what == what;
    return n;
  }
  void clear() { log.clear(); }

  void onCollisionEnter(const Contact& c) override { note("CollisionEnter", c); }
  void onCollisionStay(const Contact& c) override { note("CollisionStay", c); }
  void onCollisionExit(const Contact& c) override { note("CollisionExit", c); }
  void onTriggerEnter(const Contact& c) override { note("TriggerEnter", c); }
  void onTriggerStay(const Contact& c) override { note("TriggerStay", c); }
  void onTriggerExit(const Contact& c) override { note("TriggerExit", c); }
  void onPointerDown(const PointerEvent& e) override { point("PointerDown", e); }
  void onPointerDrag(const PointerEvent& e) override { point("PointerDrag", e); }
  void onPointerUp(const PointerEvent& e) override { point("PointerUp", e); }
  void onPointerEnter(const PointerEvent& e) override { point("PointerEnter", e); }
  void onPointerExit(const PointerEvent& e) override { point("PointerExit", e); }
  const char* typeName() const override { return "Recorder"; }

 private:
  void note(const char* what, const Contact& c) {
    // No hook may reach a component whose object is out of the game.
    EXPECT_TRUE(gameObject().activeInHierarchy()) << what << " on inactive " << gameObject().name();
    log.push_back({what, c.other ? c.other->name() : "?", c});
    if (react) react(what, c);
  }
  void point(const char* what, const PointerEvent& e) {
    Contact c;
    c.point = e.world;
    log.push_back({what, "", c});
    if (react) react(what, c);
  }
};

// A runtime with a physics world, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : world(rt) {
    PhysicsLayers::reset();
    Input::reset();
    Input::feedPointer(false, {-1e4f, -1e4f});  // parked far from every collider
  }
  ~PhysicsTest() override {
    PhysicsLayers::reset();
    Input::reset();
  }

  GameObject* object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
    GameObject* g = rt.activeScene().createObject(name, parent);
    g->transform().setPosition({at.x, at.y, 0});
    return g;
  }
  // A body with a box; null type means no Rigidbody2D (a collider on its own static body).
  GameObject* box(const std::string& name, Vec2 at, Vec2 size, const BodyType* type, bool trigger = false) {
    GameObject* g = object(name, at);
    if (type) g->addComponent<Rigidbody2D>().setBodyType(*type);
    auto& c = g->addComponent<BoxCollider2D>();
    c.setSize(size);
    c.setTrigger(trigger);
    return g;
  }
  GameObject* ball(const std::string& name, Vec2 at, float radius, BodyType type = BodyType::Dynamic) {
    GameObject* g = object(name, at);
    g->addComponent<Rigidbody2D>().setBodyType(type);
    g->addComponent<CircleCollider2D>().setRadius(radius);
    return g;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(0.02f);
  }
  template <class Pred>
  bool frameUntil(Pred done, int limit) {
    for (int i = 0; i < limit; ++i) {
      rt.frame(0.02f);
      if (done()) return true;
    }
    return false;
  }

  static constexpr BodyType kDynamic = BodyType::Dynamic;
  static constexpr BodyType kKinematic = BodyType::Kinematic;
  static constexpr BodyType kStatic = BodyType::Static;

  Runtime rt;
  PhysicsWorld world;
};

}  // namespace bk::test
