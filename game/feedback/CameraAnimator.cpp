/*
 * Turns the played state and the time since it was played into a camera offset, once a frame in
 * lateUpdate. The offset is rewritten from zero each time, so nothing accumulates and leaving a
 * state needs no cleanup.
 */
#include "game/feedback/CameraAnimator.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace bk {

void CameraAnimator::awake() { camera_ = gameObject().getComponent<Camera>(); }

void CameraAnimator::Play(std::string_view name) {
  if (name == "Idle") state_ = State::Idle;
  else if (name == "CameraRung") state_ = State::CameraRung;
  else if (name == "CameraOne") state_ = State::CameraOne;
  else {
    std::fprintf(stderr, "CameraAnimator: no state \"%.*s\" (Idle, CameraRung, CameraOne)\n",
                 static_cast<int>(name.size()), name.data());
    return;
  }
  // Restarts the clock even when the same state is played again; an unknown name has returned by
  // now and leaves the running state alone.
  t_ = 0;
}

const char* CameraAnimator::stateName() const {
  switch (state_) {
    case State::CameraRung: return "CameraRung";
    case State::CameraOne: return "CameraOne";
    default: return "Idle";
  }
}

void CameraAnimator::lateUpdate() {
  if (!camera_) return;
  t_ += Time::deltaTime();
  Vec3 o{0, 0, 0};
  if (state_ == State::CameraRung) {
    o = {std::sin(t_ * 53.f) * rumbleAmplitude, std::cos(t_ * 61.f) * rumbleAmplitude, 0};
  } else if (state_ == State::CameraOne) {
    if (t_ >= joltSeconds) {
      state_ = State::Idle;
    } else {
      // Falls in a straight line: with both jolt values at 0.35, half way at 0.175 s the amplitude
      // is 0.175.
      float a = joltAmplitude * (1 - t_ / joltSeconds);
      o = {std::sin(t_ * 70.f) * a, std::sin(t_ * 45.f + 1.f) * a * 0.6f, 0};
    }
  }
  camera_->offset = o;
}

void CameraAnimator::onDisable() {
  if (camera_) camera_->offset = {0, 0, 0};
}

}  // namespace bk
