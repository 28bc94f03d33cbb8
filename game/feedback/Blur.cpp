/*
 * Runs one sequence per enabling: white, a wait of TimeLive, a dark fade, then back to the pool.
 * The sequence works on members, so values left by one use are still there on the next and are
 * reset at its start.
 */
#include "game/feedback/Blur.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectPool.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/feedback/FlashGovernor.hpp"

namespace bk {

void Blur::awake() { sprite = gameObject().getComponent<SpriteRenderer>(); }

void Blur::onEnable() { startSequence(flash()); }

Sequence Blur::flash() {
  if (sprite) sprite->color = ColorWhite;
  // Comes after the white is written because Govern takes the sprite's current colour as the look
  // the flash wants.
  if (sprite && FlashGovernor::Ins) FlashGovernor::Ins->Govern(*sprite);
  ColorBlack.a = 1;
  time = 1;
  co_await Seconds(TimeLive);
  while (time > 0) {
    time -= Time::deltaTime();
    // The colour takes the alpha of the previous frame: dark at once, then fading.
    if (sprite) sprite->color = ColorBlack;
    ColorBlack.a = time;
    co_await NextFrame{};
  }
  GameObject& g = gameObject();
  if (g.activeSelf()) g.scene().runtime().pool().despawn(&g);
}

}  // namespace bk
