#pragma once
#include "game/character/CollisionParen.hpp"

namespace bk {

class LineRenderer;

// A hand: wounds and shocks like every part; some blunt hits cut it off (its arm line hides and
// its skin turns clear) until the character is restored through Ulit::listActionOnEnables.
class HandRotationBody : public CollisionParen {
 public:
  bool DifferentBody = false;  // true on the left hand
  Ref<LineRenderer> lineDiff;  // the arm

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  void Impact(GameObject* other) override;
  void ImpactBullet(GameObject* other) override;
  void ImpactExplosion(GameObject* other) override;
  void ImpactChem(GameObject* other) override;
  void TypeCharExplosion(GameObject* other) override;
  void TypeCharChem(GameObject* other) override;
  // Empties the slots whose pieces went back to the pool.
  void ActionObjActive() override;
  void ActionSpriteDienGiat() override;
  void ActionNoHitDienGiat() override;
  void EventChangeSprite() override;
  // Brings a cut-off hand back.
  void Action_Oneable();
  bool cutOff() const;

  const char* typeName() const override { return "HandRotationBody"; }

 protected:
  void fillLists() override;
  const char* skinPart() const override { return "hand"; }

 private:
  void cutHand();
  Sequence cutWait();
};

}  // namespace bk
