#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class LineRenderer;
class Rigidbody2D;

// The stretchy hand: a hand on a line from where it was placed. The player drags the hand (press
// on it) and the line wraps round the character's head and limbs on the way; let go, the hand
// flies back along the wrap points to its start.
class LineRender : public Component {
 public:
  // A wrap only where the line really runs into a part, not where it merely ends on one.
  static constexpr float kWrapGap = 0.02f;

  Ref<GameObject> PlayerHandAntor;
  Ref<LineRenderer> lineRenderer;
  std::vector<Vec2> linePoint;  // the anchor, the wrap points, and the hand last
  Vec2 originalHand;
  Ref<Rigidbody2D> rigi;
  float speed = 10;  // units per second on the way back
  bool dragCheck = false;
  int castMask = ~0;  // what the line is tested against (the hand's own layer left out)

  void onEnable() override;
  void update() override;

  // Appends the point and then the hand's current position.
  void AddPointToLine(Vec2 point);
  void UpdateLinePoint();
  void PutHandToLastPoint();
  void RotateHand(Vec2 p);
  void Drag();
  void LineHit();
  void UnWapLine();
  Vec2 MousePos() const;

  const char* typeName() const override { return "LineRender"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  Vec2 hand() const;
  void setTrigger(bool on);
  void moveHandToward(Vec2 target, float maxStep);
};

}  // namespace bk
