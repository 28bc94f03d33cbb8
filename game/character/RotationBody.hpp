#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// The head's joint controller. Until the joints are driven it only publishes the head as
// RotationBody::Ins, whose position is where coins pop out.
class RotationBody : public Component {
 public:
  static inline RotationBody* Ins = nullptr;

  void awake() override { Ins = this; }
  void onDestroy() override {
    if (Ins == this) Ins = nullptr;
  }
  const char* typeName() const override { return "RotationBody"; }
};

}  // namespace bk
