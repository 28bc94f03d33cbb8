/*
 * Records the local pose once in awake and writes it back on each enable.
 */
#include "game/weapons/toys/ResetPose.hpp"

#include "engine/core/GameObject.hpp"

namespace bk {

void ResetPose::awake() {
  position_ = transform().localPosition();
  euler_ = transform().localEulerAngles();
}

void ResetPose::onEnable() { transform().setLocalPose(position_, euler_); }

}  // namespace bk
