#pragma once
#include <array>
#include <string>
#include "engine/core/Instance.hpp"

#include "game/character/CollisionParen.hpp"

namespace bk {

class SpringJoint2D;

// The head: wounds and shocks like every part, plus its posture. A spring keeps it upright; when
// it hits the floor while the character stands the spring lets go for a second and the head then
// shakes itself straight. It also shows the eyes, hides hat and hair, and eats hot dogs. Its
// position is where coins pop out. Reachable as RotationBody::Ins.
class RotationBody : public CollisionParen {
 public:
  using EyeSet = std::array<std::string, 3>;  // open, closed (asleep), knocked out
  static inline Instance<RotationBody> Ins;

  Ref<SpringJoint2D> spingRotate;
  Ref<GameObject> ObjParenBody;  // the node the shake tilts (the head itself when not set)
  bool check = false;            // limp: floor contacts start nothing
  bool checkGround = false;      // the shake runs
  bool ResetGround = false;      // the shake is in its left half
  bool LeftHead = true, RightHead = true;
  Ref<GameObject> eyesBody, mouthBody;
  Ref<SpriteRenderer> Toon_Eye;
  EyeSet Toon_Eyes, Toon_Eyes_CharTwo, Toon_Eyes_CharThree, Toon_Eyes_CharFour, Toon_Eyes_CharFive;
  Ref<GameObject> FX_Electro;
  Ref<SpriteRenderer> hatToon, hairToon;
  int idEyes = 0;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;
  void onDestroy() override;

  // Shows eye expression `ind` of the selected character (0 open, 1 asleep, 2 knocked out).
  void EyesKick(int ind);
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

  // Recoveries started and not yet finished.
  int recoveriesRunning() const { return recoveries_; }
  const char* typeName() const override { return "RotationBody"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  void fillLists() override;
  const char* skinPart() const override { return "head"; }

 private:
  const EyeSet* eyeSet() const;
  Transform& tilted();
  void eatHotDog(GameObject* dog);
  Sequence recovery();
  Sequence tiltWait(bool* flag, float seconds);
  int recoveries_ = 0;
};

}  // namespace bk
