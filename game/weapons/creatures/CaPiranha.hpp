#pragma once
#include "game/weapons/toys/Follow.hpp"

namespace bk {

// The piranha's swim while it is aimed: it turns toward the finger and follows it once the finger
// is farther than DisMax, until it is thrown. It keeps a longer leash than a toy.
class CaPiranha : public Follow {
 public:
  CaPiranha() { DisMax = 2; }
  const char* typeName() const override { return "CaPiranha"; }
};

}  // namespace bk
