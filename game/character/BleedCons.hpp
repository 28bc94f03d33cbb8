#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// Bleeding: from half a second after it is enabled, deals `damage` every 0.2 s until TimeBleed
// has run down (by frame durations, so a bleed lasts longer than TimeBleed).
class BleedCons : public Component {
 public:
  float damage = 0.05f;
  float TimeBleed = 2;
  float TimeStart = 0;  // bleed time left
  void onEnable() override;
  const char* typeName() const override { return "BleedCons"; }

 private:
  Sequence bleed();
};

}  // namespace bk
