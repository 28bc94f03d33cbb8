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
class SkeletonAnimation;

// The loudspeaker robot: it drops onto the floor and, pressed, blasts music that throws every body
// part inside its blast about, hurting it on every physics step from one second after the press
// for as long as the finger holds it. Dragged, it rolls after the finger along the floor.
class RobotLoa : public Component {
 public:
  Ref<SkeletonAnimation> skeletonAnimation;
  // 0 when it arrives, 1 while pressed, 2 the idle loop.
  std::vector<std::string> animations;
  Ref<GameObject> ObjEffect;  // the visible sound blast
  Ref<Collider2D> Collider;   // the blast trigger, on only while pressed
  bool isActive = false;
  bool isHold = false;
  float Force = 0.4f;
  Vec3 Mouse;
  SequenceHandle startAudio;
  DataDamage DamageData;
  int index_Level = 34;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

  Sequence StartAnimation();
  Sequence StartAudio();
  void CalculaterForce(const Contact& c);

  // "arriving", "idle", "charging" or "blasting".
  const char* phase() const;
  const char* typeName() const override { return "RobotLoa"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void quiet();
  bool pressed_ = false;
  int hits_ = 0;
};

}  // namespace bk
