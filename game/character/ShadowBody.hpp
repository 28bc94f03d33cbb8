#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// The character's floor shadow. Until it is drawn it only holds distanceBody, the measure the
// blood-splash rule reads (0 keeps splashes off).
class ShadowBody : public Component {
 public:
  static inline Instance<ShadowBody> Ins;
  float distanceBody = 0;

  void awake() override { Ins = this; }
  const char* typeName() const override { return "ShadowBody"; }
};

}  // namespace bk
