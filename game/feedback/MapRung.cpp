#include "game/feedback/MapRung.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

namespace bk {

void MapRung::awake() {
  Ins = this;
  rest_ = transform().localPosition();
}

void MapRung::play(const char* state) {
  state_ = state;
  // Strength in world units and how long the jitter lasts.
  if (state_ == "Idle") strength_ = 0, timeLeft_ = 0;
  else if (state_ == "RungS") strength_ = 0.06f, timeLeft_ = 0.15f;
  else if (state_ == "RungO") strength_ = 0.15f, timeLeft_ = 0.4f;
  else if (state_ == "RungManh") strength_ = 0.25f, timeLeft_ = 2.5f;
  else if (state_ == "RungNhe") strength_ = 0.08f, timeLeft_ = 0.25f;
  else strength_ = 0.18f, timeLeft_ = 0.3f;
  if (strength_ == 0) transform().setLocalPosition(rest_);
}

void MapRung::update() {
  if (timeLeft_ <= 0) return;
  timeLeft_ -= Time::deltaTime();
  if (timeLeft_ <= 0) {
    transform().setLocalPosition(rest_);
    return;
  }
  transform().setLocalPosition(rest_ +
                               Vec3{Random::range(-strength_, strength_), Random::range(-strength_, strength_), 0});
}

bool MapRung::snapshot(nlohmann::json& out) const {
  out["state"] = state_;
  return true;
}

}  // namespace bk
