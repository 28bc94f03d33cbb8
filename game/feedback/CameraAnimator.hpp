#pragma once
#include <string_view>

#include "engine/core/Component.hpp"

namespace bk {

class Camera;

// The camera's own animation, drawn in code on Camera::offset so it never fights a shake that
// moves the transform: "Idle" holds still, "CameraRung" rumbles until another state is played,
// "CameraOne" gives one decaying jolt and returns to "Idle". Disabling it puts the offset back to 0.
class CameraAnimator : public Component {
 public:
  enum class State { Idle, CameraRung, CameraOne };
  float rumbleAmplitude = 0.08f;
  float joltAmplitude = 0.35f, joltSeconds = 0.35f;

  // By state name; an unknown name is reported and ignored.
  void Play(std::string_view name);
  State state() const { return state_; }
  const char* stateName() const;

  void awake() override;
  void lateUpdate() override;
  void onDisable() override;
  const char* typeName() const override { return "CameraAnimator"; }

 private:
  Camera* camera_ = nullptr;
  State state_ = State::Idle;
  float t_ = 0;
};

}  // namespace bk
