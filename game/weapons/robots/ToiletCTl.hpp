#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class LineRenderer;
class Rigidbody2D;
class SkeletonAnimation;

// The laser toilet: it falls in and lands with its lid popping open; dragged, it hangs under the
// finger facing the torso, clacks its lid, charges for 0.7 s and then fires its laser out of the
// bowl for as long as the drag lasts. Let go, it falls again.
class ToiletCTl : public Component {
 public:
  Ref<SkeletonAnimation> skeletonGit;
  Ref<Rigidbody2D> rigi;
  Ref<LineRenderer> line;
  int layerMask = 0;
  Ref<GameObject> ObjEff;       // the muzzle glow
  Ref<GameObject> ObjEndPoint;  // the beam's end on a hit
  float MaxCurrentY = -5.5f;
  float bulletCheck = 0;  // seconds the current drag has lasted
  float TimeNo = 0;
  bool checks = true;  // the next damage step is the first of this drag

  // Tuning: the damage of a step, the push of the first step of a drag and of the later ones.
  float LaserDamage = 1, FirstPush = 1000000, LaterPush = 100000;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;

  // The landing thud, called by the landing animation's event.
  void XuongDat();

  // "falling", "resting", "charging" or "firing".
  const char* phase() const;
  const char* typeName() const override { return "ToiletCTl"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void endDrag();
  void fire();
  bool dragging_ = false, landed_ = false;
  bool lidPlayed_ = false, chargePlayed_ = false;
  int steps_ = 0, otherHits_ = 0;
};

}  // namespace bk
