#pragma once
#include "game/character/CollisionParen.hpp"

namespace bk {

// The torso's controller, reachable as Body::Ins.
class Body : public CollisionParen {
 public:
  static inline Body* Ins = nullptr;
  void awake() override { Ins = this; }
  void onDestroy() override {
    if (Ins == this) Ins = nullptr;
  }
  const char* typeName() const override { return "Body"; }
};

}  // namespace bk
