#pragma once
#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Rigidbody2D;

// A homing rocket that always points at the torso and flies to a point just above it along a path
// bent by noise: sideways in proportion to how far off its nose the torso was at launch, and up
// and down by a bump, as the two curves say. It stops where the path ends and deals no damage of
// its own.
class RocketRobot : public Component {
 public:
  Ref<Rigidbody2D> rb2d;
  float MoveSpeed = 0.8f;  // path per second, 1 = the whole path
  KeyCurve PositionCurve = KeyCurve::between(0, 0, 1, 1, Curve::bezier(0.4f, 0, 0.6f, 1));
  KeyCurve NoiseCurve = KeyCurve(
      {{0, 0, Curve::bezier(0.3f, 0, 0.6f, 1)}, {0.5f, 1, Curve::bezier(0.4f, 0, 0.7f, 1)}, {1, 0, Curve::linear()}});
  float yOffet = 1;
  Vec2 MinNoise{-3, 0.25f}, MaxNoise{3, 1};
  Vec3 ionVector;

  void awake() override;
  void onEnable() override;
  void update() override;
  Sequence FindTarget();

  float progress() const { return t_; }
  const char* typeName() const override { return "RocketRobot"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  float t_ = 0;
};

}  // namespace bk
