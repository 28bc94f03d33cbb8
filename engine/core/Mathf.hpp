#pragma once
#include <limits>

#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// Scalar and vector helpers the game's motion code leans on.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;

  static float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float clamp01(float v) { return clamp(v, 0.f, 1.f); }
  static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
  static float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float inverseLerp(float a, float b, float v);
  static float moveTowards(float current, float target, float maxDelta);
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float deltaAngle(float current, float target);
  // Angle in [0, 360).
  static float repeatAngle(float degrees);
  static float repeat(float t, float length);
  static float pingPong(float t, float length);
  static float atan2Deg(float y, float x);
  static float sign(float v) { return v >= 0 ? 1.f : -1.f; }
  // a + b, stopping at the int range's ends instead of wrapping: every stored counter adds this way,
  // so a counter at its maximum stays there.
  static constexpr int addSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  static bool approximately(float a, float b);
  // Critically damped spring towards target; velocity is kept by the caller between frames.
  static float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                          float maxSpeed = 1e30f);
  static Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);
  static Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);
  static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistance);
  static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
  // Quadratic Bezier point.
  static Vec2 bezier(Vec2 p0, Vec2 p1, Vec2 p2, float t);
  // Rotates a direction towards another by at most maxDegrees.
  static Vec2 rotateTowards(Vec2 from, Vec2 to, float maxDegrees);
  static Vec2 rotate(Vec2 v, float degrees);
};

}  // namespace bk
