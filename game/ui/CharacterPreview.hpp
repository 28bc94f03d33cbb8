#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class SkeletonImage;
class Transform;

// A character's animated figure on a panel, playing a looped show: after a short wait each step
// plays one of the figure's clips (by index, as the figure names them) for its time, then the show
// starts over. The trial offer and the gacha show one each.
class CharacterPreview : public Component {
 public:
  using Step = std::pair<int, float>;  // clip, seconds

  int character = -1;
  float startDelay = 0.5f;
  std::vector<Step> show;
  // The clip names by index: the scene figure's, or these until it has some.
  std::vector<std::string> animations = {"Appear", "Wave", "Jump", "Dizzy", "Idle", "Dance"};
  Ref<SkeletonImage> skeleton;

  // A preview `height` canvas units tall standing in the middle of `pos` of `parent`.
  static CharacterPreview& Build(Transform& parent, const std::string& name, Vec2 pos, float height);

  void onEnable() override;
  // Shows `who`'s figure (0..4; anything else keeps the last one).
  void SetCharacter(int who);
  const std::string& animation() const;

  const char* typeName() const override { return "CharacterPreview"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Sequence loop();
};

}  // namespace bk
