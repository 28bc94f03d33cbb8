#pragma once
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class LineRenderer;
class Transform;

// The laser of the attack robot and of the toilet, one frame of it: a ray along the beam object's
// x axis (or -x), the line drawn to what the ray found, and, while the ray rests on a body part, a
// damage step every 0.3 s: the part is pushed away from the machine and hurt, a boom, a laser
// spark at the hit and the part set burning.
class LaserBeam {
 public:
  static constexpr float Length = 100;
  static constexpr float StepSeconds = 0.3f;

  enum class Found { Nothing, BodyPart, Other };
  struct Shot {
    Found found = Found::Nothing;
    bool damageStep = false;  // a damage step was dealt this frame
    GameObject* object = nullptr;
  };
  struct Aim {
    int layerMask = 0;
    bool backwards = false;  // along the beam object's -x
    float damage = 0;
    Vec3 machine;          // the part is pushed away from here
    float pushFactor = 0;  // force per unit of distance from the machine
  };

  // `line` is on the beam object (points local to it); `endPoint` is a child of it. TimeNo counts
  // the seconds the ray has found something since the last damage step.
  static Shot Fire(LineRenderer& line, Transform& endPoint, const Aim& aim, float& TimeNo);
};

}  // namespace bk
