#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Rigidbody2D;

// Puts a body part back on its part of the character (CharacterHome::ChildPL[number]) when enabled,
// its constraints released, and eases its skin back to full size when disabled.
class BodyPosition : public Component {
 public:
  int number = 0;
  Ref<Rigidbody2D> rigi;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "BodyPosition"; }
};

}  // namespace bk
