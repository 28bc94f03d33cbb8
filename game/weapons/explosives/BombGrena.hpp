#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/weapons/throw/BallMouseTest.hpp"

namespace bk {

class BombFollow;
class BombStatus;

// The grenade's throw. Unlike the other thrown weapons it follows the finger while aimed (its
// BombFollow), so the drag is measured from where it was placed (PosStart), not from where it is
// now, and the dots start where it is now. The release throws it silently and lights the fuse.
class BombGrena : public BallMouseTest {
 public:
  Ref<BombStatus> bombStatus;
  Ref<BombFollow> follow;
  Vec3 PosStart;

  void update() override;
  void ActionOnEnable() override;
  void ActionUp() override;
  void ActionMouse() override;
  const char* typeName() const override { return "BombGrena"; }
};

}  // namespace bk
