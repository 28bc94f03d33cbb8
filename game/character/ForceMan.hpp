#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Follows StartParent at the offset Pos, every frame.
class ForceMan : public Component {
 public:
  Ref<GameObject> StartParent;
  Vec3 Pos;
  float Speed = 0;  // kept for the templates; the follow is rigid
  void update() override;
  const char* typeName() const override { return "ForceMan"; }
};

}  // namespace bk
