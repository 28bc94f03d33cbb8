#pragma once
#include <array>
#include <functional>
#include <string>
#include "engine/core/Instance.hpp"
#include "engine/core/Slot.hpp"

#include "game/character/CollisionParen.hpp"

namespace bk {

class SpriteRenderer;

// The torso: steered by the device tilt, kept inside the play field, wounded by hits, and swollen
// by the sausages the head eats until it bursts. Reachable as Body::Ins.
class Body : public CollisionParen {
 public:
  using AnXucXich = Slot<>;
  static inline Instance<Body> Ins;
  static inline AnXucXich anXucXich;  // one sausage eaten (fired by the head)

  float dx = 0;
  float moveSpeed = 10;
  int DemSoLanAN = 0;
  bool isNumberAdd = false;
  std::string BodyThanDien, BodyThanNormal;  // the inner layer's sprites; empty keeps the current one
  Ref<SpriteRenderer> BodyThanDienSS;        // child 1 of the skin, when there is one
  Ref<SpriteRenderer> BodyCo;                // the neck
  std::array<std::string, kCharacters> CoCharac;
  Ref<GameObject> ParentPL;  // hidden by the burst; the torso's parent when not set

  void awake() override;
  void onEnable() override;
  void update() override;
  void fixedUpdate() override;

  void ImpactS() override { Impact(&gameObject()); }
  void Impact(GameObject* other) override;
  void ImpactBullet(GameObject* other) override;
  void ImpactExplosion(GameObject* other) override;
  void ImpactChem(GameObject* other) override;
  void TypeCharExplosion(GameObject* other) override;
  void TypeCharChem(GameObject* other) override;
  void ActionSpriteDienGiat() override;
  void ActionNoHitDienGiat() override;
  void EventChangeSprite() override;
  // One sausage: swell, and burst after the eighth.
  void ActionAnXucXich();

  const char* typeName() const override { return "Body"; }

 protected:
  void fillLists() override;
  const char* skinPart() const override { return "torso"; }

 private:
  Sequence burst();
  void resetSkinScale();
  Vec3 skinScale_{1, 1, 1};
};

}  // namespace bk
