/*
 * Launches the blade and keeps a copy of its velocity from the latest update, since the physics
 * may have changed the body's own velocity by the time a contact is reported. Contacts mirror that
 * copy and write the result to the body.
 */
#include "game/weapons/toys/TestMayCua.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

void TestMayCua::awake() { rigiChild = gameObject().getComponent<Rigidbody2D>(); }

// Pooled: every use starts off, not only the first.
void TestMayCua::onEnable() {
  bounces = 0;
  Launch();
}

void TestMayCua::Launch() {
  Rigidbody2D* rb = rigiChild.get();
  if (!rb) return;
  Vec2 v = (transform().right().xy() + transform().up().xy()) * kLaunch;
  rb->setVelocity(v);
  rb->setAngularVelocity(Spin);
  // Stored at once, so a contact before the first update has a velocity to mirror.
  lateUpdas = {v.x, v.y, 0};
}

void TestMayCua::update() {
  if (Rigidbody2D* rb = rigiChild.get()) {
    Vec2 v = rb->velocity();
    lateUpdas = {v.x, v.y, 0};
  }
  if (transform().position().xy().length() > FieldReach && gameObject().activeInHierarchy())
    if (Runtime* rt = Runtime::current()) rt->pool().despawn(&gameObject());
}

void TestMayCua::onCollisionEnter(const Contact& c) {
  Rigidbody2D* rb = rigiChild.get();
  if (!rb) return;
  Vec2 v = lateUpdas.xy();
  float s = v.length();
  // A direction of (0.6, -0.8) on a floor normal (0, 1) becomes (0.6, 0.8); a blade at rest stays
  // at zero.
  Vec2 d = s > 0.00001f ? v / s : Vec2{0, 0};
  Vec2 n = c.normal;
  rb->setVelocity((d - n * (2 * Vec2::dot(d, n))) * s);
  ++bounces;
}

bool TestMayCua::snapshot(nlohmann::json& out) const {
  out["speed"] = lateUpdas.length();
  out["bounces"] = bounces;
  return true;
}

}  // namespace bk
