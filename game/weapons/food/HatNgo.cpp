/*
 * Throws one piece of corn when it is enabled, along its own tilted axes. An empty BongNgo_One
 * marks a piece that is already popped and gets a single push; otherwise a sequence waits, changes
 * the sprite and pushes again.
 */
#include "game/weapons/food/HatNgo.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace bk {

void HatNgo::awake() { rigi = gameObject().getComponent<Rigidbody2D>(); }

void HatNgo::look(const std::string& sprite) {
  if (auto* sr = gameObject().getComponent<SpriteRenderer>(); sr && !sprite.empty()) sr->setSprite(sprite);
}

void HatNgo::push(Vec2 impulse) {
  if (Rigidbody2D* rb = rigi.get()) rb->addImpulse(impulse);
}

void HatNgo::onEnable() {
  if (Spread > 0) transform().setEulerAngles({0, 0, Random::range(-Spread, Spread)});
  // Read after the tilt, so the push follows it.
  Vec2 up = transform().up().xy(), right = transform().right().xy();
  if (BongNgo_One.empty()) {
    popped = true;
    push(up * Force - right * Speed);
    return;
  }
  popped = false;
  int a = Random::range(0, 5);
  Vec2 fling = up * Force + right * Speed;
  // With default values and no tilt, a draw of 3 or 4 gives (1, 2.5); the others give (-1, -2.5).
  push(a == 3 || a == 4 ? fling : fling * -1.f);
  look(HatNgos);
  startSequence(AwaitAction());
}

Sequence HatNgo::AwaitAction() {
  co_await Seconds(Random::range(3.f, 5.f));
  // Read again because the kernel may have turned during the wait.
  Vec2 up = transform().up().xy(), right = transform().right().xy();
  int b = Random::range(0, 3);
  if (b == 1) {
    push((right * Speed + up * Force) * -1.f);
    look(BongNgo_Two);
  } else {
    push(up * Force + right * Speed);
    look(b == 0 ? BongNgo_One : BongNgo_Three);
  }
  push(up * Force + right * Force_New);  // the pop: it jumps
  popped = true;
}

bool HatNgo::snapshot(nlohmann::json& out) const {
  out["popped"] = popped;
  return true;
}

}  // namespace bk
