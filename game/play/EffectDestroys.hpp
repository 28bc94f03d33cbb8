#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// Marks an effect so that firing Ulit::listEffectDestroys sweeps it back to the pool. A pooled
// instance wakes once, so it registers once and stays registered while it waits in the pool.
class EffectDestroys : public Component {
 public:
  void awake() override;
  void onDestroy() override;
  // Detaches the effect and returns it to the pool if it is out.
  void EffectDisable();
  const char* typeName() const override { return "EffectDestroys"; }
};

}  // namespace bk
