#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class LineRenderer;

// A rope drawn from a fixed anchor (the rope object's own place) to a moving end (`player`). Where
// its last stretch would pass through something on collMask it gains a wrap point there, so it
// bends round obstacles; it never unwraps.
class Rope : public Component {
 public:
  // A new wrap point must lie at least this far from the last one: the stretch from a wrap point
  // on a surface touches that surface, and would otherwise wrap again every frame.
  static constexpr float kWrapGap = 0.05f;

  Ref<GameObject> player;
  Ref<LineRenderer> rope;
  int collMask = 0;
  std::vector<Vec3> ropePositions;  // the anchor, the wrap points, and the moving end last

  void onEnable() override;
  void update() override;

  // Appends pos and then the moving end's position.
  void AddPosToRope(Vec3 pos);
  void UpdateRopePositions();
  void LastSegmentGoToPlayerPos();
  void DetectCollisionEnter();
  void DetectCollisionExits() {}

  const char* typeName() const override { return "Rope"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
