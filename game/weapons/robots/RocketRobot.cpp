/*
 * Flies a projectile to a point above the torso as a per-frame sequence: enabling it starts
 * FindTarget(), which writes the position until t_ reaches 1, while update() separately turns the
 * nose. Both read the torso afresh every frame, so a moving target is still followed.
 */
#include "game/weapons/robots/RocketRobot.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/character/Body.hpp"

namespace bk {

namespace {
Vec3 torso() { return Body::Ins ? Body::Ins->transform().position() : Vec3{}; }
}  // namespace

void RocketRobot::awake() {
  if (!rb2d) rb2d = gameObject().getComponent<Rigidbody2D>();
}

void RocketRobot::onEnable() {
  t_ = 0;
  startSequence(FindTarget());
}

void RocketRobot::update() {
  if (!Body::Ins) return;
  ionVector = torso() - transform().position();
  // On top of the torso there is no direction to point in, so the last heading stays.
  if (ionVector.xy().length() > 1e-5f) transform().setUp({ionVector.x, ionVector.y, 0});
}

Sequence RocketRobot::FindTarget() {
  Vec3 start = transform().position();
  Vec2 noise{Random::range(MinNoise.x, MaxNoise.x), Random::range(MinNoise.y, MaxNoise.y)};
  Vec3 target = torso() + Vec3{0, yOffet, 0};
  // Measured once, at launch. With the nose straight up and the target 4 to the right, h is 4; a
  // noise.x of 0.5 then bends the path by 2 at the middle, where NoiseCurve peaks at 1.
  Vec3 u = transform().up();
  // How far the torso lies off the rocket's nose: the sideways bend grows with it.
  float h = (target.x - start.x) * u.y - (target.y - start.y) * u.x;
  t_ = 0;
  while (t_ < 1) {
    float a = NoiseCurve.evaluate(t_);
    float c = Mathf::clamp01(PositionCurve.evaluate(t_));
    target = torso() + Vec3{0, yOffet, 0};
    Vec3 p = start + (target - start) * c + Vec3{a * h * noise.x, a * noise.y, 0};
    transform().setPosition({p.x, p.y, 0});
    t_ += Time::deltaTime() * MoveSpeed;
    co_await NextFrame();
  }
}

bool RocketRobot::snapshot(nlohmann::json& out) const {
  out["t"] = t_;
  out["flying"] = t_ < 1;
  return true;
}

}  // namespace bk
