#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;

// The lamp genie: three rubs (taps) shake the lamp, the fourth frees the genie. Dragged, the genie
// flies after the finger facing the torso and punches: every body part inside its reach is pushed
// and hurt on every physics step, and punched (a hit reaction, a smack and a puff) at most once
// every 0.1 s per part.
class LampGodCTL : public Component {
 public:
  Ref<SkeletonAnimation> skeletonAnimation;
  // 0 the lamp at rest; 1 while dragged; 2 the genie's idle loop; 3 the genie's appearance.
  std::vector<std::string> animations;
  Ref<GameObject> ObjChildDen;  // the lamp, shaken on each rub
  Ref<Collider2D> Colliders;    // the genie's reach, off until it is out
  Ref<Rigidbody2D> rigi;
  int onNumberDrag = 0;
  bool isActive = false;
  bool isMove = false;
  bool isHead = false, isBody = false, isHand_Left = false, isHand_Right = false, isFoot_Left = false,
       isFoot_Right = false;
  float Force = 30;
  float MaxCurrentY = -7.6f;
  Vec3 Mouse;
  DataDamage DamageData;
  int index_Level = 36;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

  Sequence StartRotation();
  Sequence StartAnimation();
  Sequence StartEff_Head();
  Sequence StartEff_Body();
  Sequence StartEff_Hand_L();
  Sequence StartEff_Hand_R();
  Sequence StartEff_Foot_L();
  Sequence StartEff_Foot_R();
  // A punch on the part, if its flag allows one; true when it landed.
  bool ImpactHit(GameObject* outHit);
  void CalculaterForce(const Contact& c);

  // "lamp", "appearing", "idle" or "punching".
  const char* phase() const;
  int punches() const { return punches_; }
  const char* typeName() const override { return "LampGodCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void stopPunching();
  void punched(GameObject* part);
  Sequence rearm(bool LampGodCTL::*flag);
  bool appearing_ = false;
  int punches_ = 0, hits_ = 0;
};

}  // namespace bk
