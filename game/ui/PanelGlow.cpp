#include "game/ui/PanelGlow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/TweenManager.hpp"

namespace bk {

void PanelGlow::Spin(GameObject& rays, float secondsPerHalfTurn) {
  rays.setActive(true);
  TweenManager& tm = rays.scene().runtime().tweens();
  tm.kill(&rays.transform());
  tm.rotateLocal(rays.transform(), {0, 0, -180}, secondsPerHalfTurn)
      .setEase(Ease::Linear)
      .setRelative()
      .setLoops(-1, LoopType::Incremental);
}

void PanelGlow::Pulse(GameObject& sparkles, float scale, float seconds) {
  sparkles.setActive(true);
  TweenManager& tm = sparkles.scene().runtime().tweens();
  tm.kill(&sparkles.transform());
  sparkles.transform().setLocalScale({1, 1, 1});
  tm.scale(sparkles.transform(), scale, seconds).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
}

void PanelGlow::Stop(GameObject& effect) {
  if (Runtime* rt = Runtime::current()) rt->tweens().kill(&effect.transform());
  effect.setActive(false);
}

}  // namespace bk
