#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Rigidbody2D;
class SpringJoint2D;

// A blade that hangs from the finger on two springs (One, Two; Three only lets go) and cuts the
// character when swung into it while held, or, with boolStore, when it falls or flies into it
// fast. Touching the animated figure stings a little.
class ParentMouseMove : public Component {
 public:
  static constexpr float FastSpeed = 20.f;     // vertical speed that cuts without the finger
  static constexpr float FigureDamage = 0.1f;  // brushing the animated figure
  static constexpr float SwishSpeed = 18.f;    // swung this fast while held, it swishes

  bool IsClick = false;  // let go because a panel took the pointer
  float Min = -30, Max = 30;
  Ref<SpringJoint2D> springJoint_One, springJoint_Two, springJoint_Three;
  bool boolDamage = true, boolStore = false;
  Ref<Rigidbody2D> rigi;
  bool check = false;  // held
  Vec3 MousePos;       // the pointer in the world
  float DamageData = 0;
  int index_Level = 0;
  float MaxCurrentY = -7.f;  // the springs' anchors never go lower
  // Air drag while it hangs from the finger, so its swing dies down when the finger rests; let go,
  // it flies and falls with its own drag.
  float HeldDrag = 0;
  int cuts = 0;  // cuts dealt, for tests and the snapshot

  void awake() override;
  void onEnable() override;
  void update() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  // Takes it in the finger as a press on it does (the press that placed it under the finger).
  void Hold();

  const char* typeName() const override { return "ParentMouseMove"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void anchors();
  void springs(bool on, bool third);
  void letGo();
  void cut(GameObject& part, float vibrateMs);
  Sequence ShakeBack();
  bool swishing_ = false;  // faster than SwishSpeed since the last swish
  float ownDrag_ = -1;     // its drag before the finger took it (-1: not held)
};

}  // namespace bk
