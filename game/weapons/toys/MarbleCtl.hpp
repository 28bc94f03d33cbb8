#pragma once
#include "engine/core/Ref.hpp"
#include "game/weapons/throw/BallMouseTest.hpp"

namespace bk {

class Follow;

// A marble thrown with the drag-to-throw base: while aimed it trails the finger (its Follow), so
// the throw goes the way and as hard as the finger flicks; once thrown it stops following.
class MarbleCtl : public BallMouseTest {
 public:
  Ref<Follow> folow;

  void ActionMouse() override;
  void ActionUp() override;
  const char* typeName() const override { return "MarbleCtl"; }
};

}  // namespace bk
