/*
 * Scalar, angle and vector maths for motion. The angle helpers build on repeat, rotateTowards
 * builds on deltaAngle, and the smoothDamp versions step a spring whose velocity the caller passes
 * back in on the next call.
 */
#include "engine/core/Mathf.hpp"

#include <algorithm>
#include <cmath>

namespace bk {

float Mathf::inverseLerp(float a, float b, float v) {
  // An empty range has no fraction and would divide by zero.
  if (a == b) return 0.f;
  return clamp01((v - a) / (b - a));
}

float Mathf::moveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot: from 9 towards 10 with a step of 3 gives 10,
  // not 12.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

// Floor makes negatives wrap upwards: repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding just outside the range.
float Mathf::repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.f, length); }

float Mathf::pingPong(float t, float length) {
  t = repeat(t, length * 2.f);
  // For pingPong(5, 3), t wraps within 6 and stays 5, and 3 - |5 - 3| gives 1, on the way back
  // down.
  return length - std::fabs(t - length);
}

float Mathf::deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the short way round.
  if (d > 180.f) d -= 360.f;
  return d;
}

float Mathf::repeatAngle(float degrees) {
  float r = std::fmod(degrees, 360.f);
  if (r < 0) r += 360.f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
  if (r >= 360.f) r -= 360.f;
  return r;
}

float Mathf::atan2Deg(float y, float x) { return std::atan2(y, x) * Rad2Deg; }

bool Mathf::approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Mathf::smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  // Polynomial approximation of exp(-x), the spring's decay over this step.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  // Limiting the distance limits the speed: with maxSpeed 10 and smoothTime 0.5, a gap of 20 is
  // treated as 5. The real target stays in original for the overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((original - current > 0.f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0.f;
  }
  return out;
}

Vec2 Mathf::smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed) {
  Vec3 v{velocity, 0};
  Vec3 r = smoothDamp(Vec3{current, 0}, Vec3{target, 0}, v, smoothTime, dt, maxSpeed);
  velocity = v.xy();
  return r.xy();
}

Vec3 Mathf::smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  Vec3 original = target;
  float maxChange = maxSpeed * smoothTime;
  float len = change.length();
  if (len > maxChange) change = change * (maxChange / len);
  target = current - change;
  Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * e;
  Vec3 out = target + (change + temp) * e;
  // A positive dot product means the step went past the target along the line of approach, so it
  // stops there with zero velocity.
  if (Vec3::dot(original - current, out - original) > 0) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : Vec3{};
  }
  return out;
}

Vec2 Mathf::moveTowards(Vec2 current, Vec2 target, float maxDistance) {
  Vec2 d = target - current;
  float l = d.length();
  if (l <= maxDistance || l == 0.f) return target;
  return current + d / l * maxDistance;
}

Vec3 Mathf::moveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 d = target - current;
  float l = d.length();
  if (l <= maxDistance || l == 0.f) return target;
  return current + d / l * maxDistance;
}

Vec2 Mathf::bezier(Vec2 p0, Vec2 p1, Vec2 p2, float t) {
  float u = 1.f - t;
  return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

Vec2 Mathf::rotate(Vec2 v, float degrees) {
  float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Mathf::rotateTowards(Vec2 from, Vec2 to, float maxDegrees) {
  float a = atan2Deg(from.y, from.x), b = atan2Deg(to.y, to.x);
  float d = deltaAngle(a, b);
  float step = std::fabs(d) <= maxDegrees ? d : sign(d) * maxDegrees;
  float len = from.length();
  // The result keeps the length of from; to gives only the direction.
  return rotate(Vec2{len, 0}, a + step);
}

}  // namespace bk
