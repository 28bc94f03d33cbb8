#include "game/ui/CharacterPreview.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonImage.hpp"
#include "game/character/ChangeAni.hpp"
#include "game/state/SaveData.hpp"
#include "game/ui/PanelKit.hpp"

namespace bk {

namespace {

// The figures stand about nine of their units tall, feet at their origin.
constexpr float kFigureHeight = 9.f;

}  // namespace

CharacterPreview& CharacterPreview::Build(Transform& parent, const std::string& name, Vec2 pos, float height) {
  RectTransform& holder = PanelKit::node(name, parent, pos, {height * 0.6f, height});
  auto& p = holder.gameObject().addComponent<CharacterPreview>();
  // Drawn by the canvas with the panel (an ad or a panel over it covers it). The rigs stand on the
  // scene's floor, their origin above the head: the figure hangs from the holder's top edge.
  RectTransform& fig = PanelKit::node("Figure", holder.transform(), {0, height / 2}, {10, 10});
  auto& g = fig.gameObject().addComponent<SkeletonImage>();
  g.unitsPerSkeletonUnit = height / kFigureHeight;
  p.skeleton = &g;
  return p;
}

void CharacterPreview::SetCharacter(int who) {
  if (who < 0 || who >= SaveData::kCharacters || who == character) return;
  if (SkeletonImage* g = skeleton.get(); g && g->setSkeleton("anim/figure_c" + std::to_string(who))) character = who;
}

void CharacterPreview::onEnable() {
  if (ChangeAni* figure = ChangeAni::Ins; figure && figure->animations.size() >= animations.size())
    animations = figure->animations;
  startSequence(loop());
}

Sequence CharacterPreview::loop() {
  co_await Seconds(startDelay);
  if (show.empty()) co_return;
  while (true)
    for (const Step& s : show) {
      SkeletonImage* g = skeleton.get();
      if (g && s.first >= 0 && s.first < static_cast<int>(animations.size()))
        g->setAnimation(0, animations[s.first], true);
      co_await Seconds(s.second);
    }
}

const std::string& CharacterPreview::animation() const {
  static const std::string none;
  const SkeletonImage* g = skeleton.get();
  return g ? g->currentAnimation() : none;
}

bool CharacterPreview::snapshot(nlohmann::json& out) const {
  out["character"] = character;
  out["animation"] = animation();
  return true;
}

}  // namespace bk
