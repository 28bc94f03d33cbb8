#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace bk {

class GameObject;
class SkeletonAnimation;

// The shark's mouth. A probe in front of it sucks in what it finds; a hand, foot or head that
// touches it starts a swallow: the character vanishes, a body model of it stands in its place and
// is pulled into the shark piece by piece (3 damage a piece), then the character is back at its
// starting pose and the shark rests 3 s. Touches on the field are ignored meanwhile. The body
// model goes back to the pool when the swallow ends, or when the shark itself is put away.
class eatPl : public Component {
 public:
  Ref<SkeletonAnimation> skeletonGit;
  int layerMask = 0;  // what the mouth probe sees
  RaycastHit2D hit2D;
  bool isCollider = false;  // the shark may start swallowing
  float Reach = 7;
  float PieceDamage = 3;

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onTriggerEnter(const Contact& c) override;

  // The swallow of a limb (first or second list) and of the head (first or second list).
  Sequence StatusOne();
  Sequence StatusTwo();
  Sequence StatusThree();
  Sequence StatusFour();
  void ActionEffectDestroys();

  // "roaming", "swallowing" or "resting".
  const char* phase() const;
  int swallows() const { return swallows_; }
  GameObject* bodyModel() const { return model_.get(); }
  const char* typeName() const override { return "eatPl"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  enum class List { HandFootOne, HandFootTwo, HeadOne, HeadTwo };
  Sequence swallow(List list);
  void begin(bool head, GameObject* part);
  void pieceEaten(GameObject* piece);
  void returnModel();
  void play(const char* name, bool loop);

  Ref<GameObject> model_;
  std::string target_;  // the part that started the swallow
  bool swallowing_ = false, resting_ = false;
  int swallows_ = 0, eaten_ = 0;
};

}  // namespace bk
