#include "game/weapons/toys/HandleFature.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace bk {

// Pooled: a crank placed again starts unturned and free.
void HandleFature::onEnable() {
  Number = 0;
  Posl.reset();
}

void HandleFature::turnTo(float degrees) {
  // A handle with a body turns through the physics, so what it sweeps is struck, not teleported past.
  if (auto* rb = gameObject().getComponent<Rigidbody2D>(); rb && rb->body()) rb->moveRotation(degrees);
  else transform().setEulerAngles({0, 0, degrees});
}

void HandleFature::update() {
  if (!cam) cam = Camera::main();
  if (!Coli) Coli = gameObject().getComponent<Collider2D>();
  Vec3 w = Input::pointerWorld();
  w.z = 0;
  PhysicsWorld* world = PhysicsWorld::current();
  // The angles are taken in the world: with the orthographic camera they are the screen's, without
  // its y axis pointing down.
  Vec3 hub = transform().position();
  if (Input::pointerDown() && world) {
    Collider2D* c = world->overlapPoint(w.xy(), layerMask);
    // Only a press on this crank grabs it.
    if (c && &c->gameObject() == &gameObject()) {
      Posl = &c->gameObject();
      screenPos = hub;
      Vec3 x = transform().right();
      angleOffset = Mathf::atan2Deg(x.y, x.x) - Mathf::atan2Deg(w.y - hub.y, w.x - hub.x);
      VecOne = VecTwo = w;
    }
  }
  if (Input::pointerHeld()) {
    VecOne = w;
    GameObject* a = OBj_One.get();
    GameObject* b = OBj_Two.get();
    if (Posl && a && b && Vec2::distance(w.xy(), VecTwo.xy()) >= 0.1f &&
        Vec2::distance(a->transform().position().xy(), b->transform().position().xy()) <= 0.05f)
      Number = Number + 1 > kTurns ? kTurns : Number + 1;
    if (Number <= 2 && Posl) {
      angle = Mathf::atan2Deg(w.y - screenPos.y, w.x - screenPos.x);
      AmDuong = angle + angleOffset;
      turnTo(AmDuong);
    }
  }
  if (Input::pointerUp()) Posl.reset();
}

bool HandleFature::snapshot(nlohmann::json& out) const {
  out["Number"] = Number;
  out["grabbed"] = static_cast<bool>(Posl);
  out["AmDuong"] = AmDuong;
  return true;
}

}  // namespace bk
