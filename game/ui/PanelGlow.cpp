/*
 * Runs endless tweens on an effect's transform, which is also the key that ends them, so one
 * object carries one effect at a time.
 */
#include "game/ui/PanelGlow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/ui/Graphic.hpp"

namespace bk {

namespace {
// Effects are meant to lie over and under the panel's pieces.
void markDecoration(GameObject& g) {
  for (const auto& c : g.components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get())) gr->decoration = true;
}
}  // namespace

void PanelGlow::Spin(GameObject& rays, float secondsPerHalfTurn) {
  markDecoration(rays);
  rays.setActive(true);
  TweenManager& tm = rays.scene().runtime().tweens();
  tm.kill(&rays.transform());
  // Each loop adds a further -180 degrees, so the rays never jump back; at 4 s per half turn a
  // full turn takes 8 s.
  tm.rotateLocal(rays.transform(), {0, 0, -180}, secondsPerHalfTurn)
      .setEase(Ease::Linear)
      .setRelative()
      .setLoops(-1, LoopType::Incremental);
}

void PanelGlow::Pulse(GameObject& sparkles, float scale, float seconds) {
  markDecoration(sparkles);
  sparkles.setActive(true);
  TweenManager& tm = sparkles.scene().runtime().tweens();
  tm.kill(&sparkles.transform());
  // A killed pulse can leave the scale partway; starting from 1 keeps repeated calls from growing
  // the object.
  sparkles.transform().setLocalScale({1, 1, 1});
  tm.scale(sparkles.transform(), scale, seconds).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
}

void PanelGlow::Stop(GameObject& effect) {
  // Only the kill needs a runtime; the object is hidden either way.
  if (Runtime* rt = Runtime::current()) rt->tweens().kill(&effect.transform());
  effect.setActive(false);
}

}  // namespace bk
