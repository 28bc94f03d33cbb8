#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// Stops its body whenever it is switched on, so a pooled prop picked up again starts at rest.
class OnDragMouse : public Component {
 public:
  Ref<Rigidbody2D> rigi;

  void awake() override;
  void onEnable() override;
  const char* typeName() const override { return "OnDragMouse"; }
};

}  // namespace bk
