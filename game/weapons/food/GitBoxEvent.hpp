#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
struct EventData;

// The popcorn box: it rests ("Idle") for 3 s, shakes ("Boom") and at the animation's "No" event
// bursts: a push and 5 damage for every body part near it, a scatter of kernels (which pop a few
// seconds later) and popped pieces, and the box itself is gone. Leaving the scene trims the
// dispatcher's list of scattered corn.
class GitBoxEvent : public Component {
 public:
  Ref<Rigidbody2D> rb2d;
  Ref<Collider2D> Collider;
  Ref<SkeletonAnimation> skeletonGit;
  float radius = 3.5f, force = 30;
  int NumberHatNgo = 12, NumberBongNgo = 8;
  static constexpr float kPartDamage = 5;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void HandleEvent(const std::string& name, const EventData& e);
  void ActionBomb();
  void ActionBongNgo();
  Sequence AwaitAni();
  bool burst = false;

  const char* typeName() const override { return "GitBoxEvent"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
