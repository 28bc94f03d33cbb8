#pragma once
#include "game/character/CollisionParen.hpp"

namespace bk {

// A foot: wounds and shocks like every part, and the stand. While a foot touches the floor the
// torso, hands and feet are held kinematic, so the character stands; they are let go when the
// foot leaves the floor.
class LegRotationBody : public CollisionParen {
 public:
  Ref<Rigidbody2D> rigiBody, rigiHandL, rigiHandR, rigiFootL, rigiFootR;
  bool isGround = false;       // true: the foot ignores the floor
  bool DifferentBody = false;  // true on the left foot

  void onCollisionEnter(const Contact& c) override;
  void onCollisionExit(const Contact& c) override;

  // Holds the five bodies in place (a foot on the floor).
  void HoldBodies();
  // Makes the five bodies dynamic again (skips those not set).
  void ReleaseBodies();

  void ImpactS() override { Impact(&gameObject()); }
  void Impact(GameObject* other) override;
  void ImpactBullet(GameObject* other) override;
  void ImpactExplosion(GameObject* other) override;
  void TypeCharExplosion(GameObject* other) override;
  void ActionSpriteDienGiat() override;
  void ActionNoHitDienGiat() override;
  void EventChangeSprite() override;

  const char* typeName() const override { return "LegRotationBody"; }

 protected:
  void fillLists() override;
  const char* skinPart() const override { return "foot"; }

 private:
  Sequence colourCycle();
};

}  // namespace bk
