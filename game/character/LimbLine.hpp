#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

namespace bk {

class LineRenderer;
class Transform;

// Draws an arm or a leg as a line from a point on the torso to a hand or foot, every frame.
class LimbLine : public Component {
 public:
  Ref<GameObject> from, to;
  Vec2 fromOffset;  // in the torso's space
  void awake() override;
  void lateUpdate() override;
  const char* typeName() const override { return "LimbLine"; }

 private:
  Ref<LineRenderer> line_;
};

}  // namespace bk
