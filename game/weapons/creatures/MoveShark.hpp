#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// The shark swims after the finger while it is dragged (all the way when the finger is high
// enough, else only sideways) and always faces the torso.
class MoveShark : public Component {
 public:
  float MaxCurrentY = -7.4f;  // lowest height for a full move
  Vec3 Mouse;
  float FollowSeconds = 2;

  void onPointerDrag(const PointerEvent& e) override;
  void onTriggerEnter(const Contact& c) override;
  const char* typeName() const override { return "MoveShark"; }
};

}  // namespace bk
