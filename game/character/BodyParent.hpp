#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

// Holds the character's grab points for creatures that carry it off: two sets for the limbs and
// two for the head, set in the template.
class BodyParent : public Component {
 public:
  std::vector<Ref<GameObject>> ListHandFoot_One, ListHandFoot_Two, ListHead_One, ListHead_Two;
  const char* typeName() const override { return "BodyParent"; }
};

}  // namespace bk
