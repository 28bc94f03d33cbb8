#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class SkeletonAnimation;

// The flying gun: a saucer that drops in, settles (the event "Next" of its arrival animation),
// and then, while it is pressed and dragged, follows the finger, shows its barrels one by one and
// fires a volley of homing bullets from its lower barrels every TimeBulletOut seconds of drag.
class DiaBayCTL : public Component {
 public:
  Ref<SkeletonAnimation> _skeletonAnimation;
  // 0 the arrival; 1 the idle loop after "Next"; 2 while firing.
  std::vector<std::string> animations;
  // Its children with an even index are the barrels; those past index 4 fire.
  Ref<GameObject> ParentGuns;
  float TimeBulletOut = 0.25f;
  float TimeBulletInput = 0;
  bool isActive = false;
  bool isMove = false;
  Vec3 Mouse, InputMouse;
  float MaxCurrentY = -5;
  SequenceHandle startActive;

  float FollowSeconds = 3;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

  void HandleEvent(const std::string& name);
  Sequence StartActive();
  Sequence StartIdle(float times);

  // "arriving", "idle" or "firing".
  const char* phase() const;
  int volleys() const { return volleys_; }
  const char* typeName() const override { return "DiaBayCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void stopFiring();
  void volley();
  void barrels(bool shown);
  int volleys_ = 0;
};

}  // namespace bk
