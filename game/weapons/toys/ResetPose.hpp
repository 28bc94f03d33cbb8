#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Puts a moving part of a pooled gadget back where its template placed it each time the gadget is
// used again (physics moved it about the last time).
class ResetPose : public Component {
 public:
  void awake() override;
  void onEnable() override;
  const char* typeName() const override { return "ResetPose"; }

 private:
  Vec3 position_, euler_;
};

}  // namespace bk
