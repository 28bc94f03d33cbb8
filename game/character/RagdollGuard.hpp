#pragma once

namespace bk {

class MousePos;
class Rigidbody2D;
struct Vec2;

// Keeps the ragdoll's bodies sane every physics step: a blast or a flick may not fill a part with
// NaN, fling it faster than the field can hold, throw it far above the screen or stretch a limb
// across the screen on its springs.
class RagdollGuard {
 public:
  static constexpr float MaxSpin = 1440.f;      // degrees per second
  static constexpr float PeakAboveField = 3.f;  // the highest a kicked part may fly over the top
  static constexpr float RopePullBack = 10.f;   // per unit past the stretch limit, per second

  explicit RagdollGuard(MousePos& owner) : mp_(owner) {}
  void step();

 private:
  void guard(Rigidbody2D* rb, Vec2 home, float gravity) const;
  void rope(Rigidbody2D* rb, Vec2 home, Vec2 torsoVelocity) const;

  MousePos& mp_;
};

}  // namespace bk
