#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class Image;
class RectTransform;
class Transform;
struct Sprite;

// A character drawn on a panel from its own part pictures, playing a looped show: after a short
// wait each step plays one of the six moves (0 stand, 1 wave, 2 hop, 3 spin, 4 laugh, 5 breathe)
// for its time, then the show starts over. The trial offer and the gacha show one each.
class CharacterPreview : public Component {
 public:
  static constexpr int kMoves = 6;
  using Step = std::pair<int, float>;  // move, seconds

  int character = 2;
  float startDelay = 0.5f;
  std::vector<Step> show;
  // The move names, for the snapshot.
  static const char* const animations[kMoves];

  // A preview `height` canvas units tall centred at `pos` of `parent`.
  static CharacterPreview& Build(Transform& parent, const std::string& name, Vec2 pos, float height);

  void onEnable() override;
  void onDisable() override;
  // Shows `who`'s pictures (0..4; anything else keeps the last one).
  void SetCharacter(int who);
  int move() const { return move_; }

  const char* typeName() const override { return "CharacterPreview"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  enum Node { Whole, HeadNode, ArmL, ArmR, LegL, LegR, kNodes };
  enum Part { Torso, Head, HandL, HandR, FootL, FootR, Eyes, Mouth, Neck, kParts };
  Sequence loop();
  void play(int move);
  void rest();

  enum Face { Calm, Grin, Laugh, kFaces };
  void face(Face f);

  Ref<RectTransform> nodes_[kNodes];
  // Looked up once: a move changes the mouth without a library lookup.
  const Sprite* faces_[kFaces] = {};
  Ref<Image> parts_[kParts];
  float unit_ = 50;  // canvas units per world unit of the character
  int move_ = -1;
};

}  // namespace bk
