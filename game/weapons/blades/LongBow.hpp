#pragma once
#include "engine/core/Vec2.hpp"
#include "game/weapons/guns/WeaponCTL.hpp"

namespace bk {

class LineRenderer;

// The bow, placed where the finger touched: dragging away from it turns it toward the finger and
// draws the arrow back with the string; letting go at 5 units or more shoots the arrow away from
// the finger. Each spawn carries one arrow, taken from the spawner when it is enabled.
class LongBow final : public WeaponCTL {
 public:
  static constexpr float kMinDraw = 5.f;
  // The string's nock, in the string halves' own frames, stops at 3 once it passes 2.78.
  static constexpr float kNockLimit = 2.78f;
  static constexpr float kNockMax = 3.f;
  static constexpr float kRestX = -0.7f, kFullX = 0.3f;  // the arrow holder's travel

  Ref<GameObject> objArrow;
  Ref<LineRenderer> Line_One, Line_Two;
  Vec2 Max;  // the arrow holder's resting local position

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void ActionWeapon() override;
  void Arrow();

  const char* typeName() const override { return "LongBow"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  const char* mode() const override { return "bow"; }
};

}  // namespace bk
