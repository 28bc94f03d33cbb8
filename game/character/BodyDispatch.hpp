#pragma once

namespace bk {

class CollisionParen;
class GameObject;

// Turns a hit object into a body-part reaction, the one rule every weapon uses: its Body; else
// by layer a HandRotationBody ("HandLeft", "HandRight") or a LegRotationBody ("FootLeft",
// "FootRight"); else its RotationBody; else nothing. The reaction is called with the
// controller's own object.
class BodyDispatch {
 public:
  // The controller that answers for `hit`, or null. Without feet (the swung sword) a foot gets
  // nothing.
  static CollisionParen* Find(GameObject* hit, bool withFeet = true);
  static bool Impact(GameObject* hit);
  static bool ImpactBullet(GameObject* hit);
  static bool ImpactExplosion(GameObject* hit);
  static bool ImpactChem(GameObject* hit, bool withFeet = true);
};

}  // namespace bk
