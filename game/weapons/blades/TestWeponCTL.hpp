#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;
class LineRenderer;
class Rigidbody2D;

// The harpoon: placed where the finger touched and aimed at the torso. While the finger is held
// its head flies out on a rope; a body part it reaches is hooked (once, with damage) and reeled
// in to the launcher frame by frame; anything else is a miss and the head comes back.
class TestWeponCTL final : public Component {
 public:
  static constexpr float kHeadSpeed = 70.f;
  static constexpr float kReelSeconds = 0.2f;

  Ref<Rigidbody2D> rigi;   // the head's body
  Ref<LineRenderer> line;  // the rope
  std::vector<Vec2> linePoint;
  Vec2 originalHand;           // where the head starts and returns to
  Vec3 Diff;                   // pointer to torso at enable
  Ref<GameObject> PosStart;    // the hooked part, or none
  Ref<GameObject> PosA, PosB;  // shown while the head flies
  bool check = false;          // a part is hooked
  bool isCheck = false;        // the shot missed
  // What the head's probe can find: everything but weapons and bullets (its own launcher
  // included).
  int probeMask = -1;
  DataDamage DamageData;
  int index_Level = 14;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void AddPointToLine(Vec2 point);
  void CaculaterMouse();
  void RotationAction();
  void UpdateLinePoint();
  void PutHandToLastPoint();
  void Drag();

  const char* typeName() const override { return "TestWeponCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  GameObject* head() const;
  void showTrail(bool on);
  void reelTo(Vec2 where);
  void probe();
  Vec3 headHome_;            // the head's local pose in the launcher, restored for the next shot
  Vec2 lastProbe_;           // where the head was at the last probe
  bool hookedOnce_ = false;  // a part was hooked during this shot (it deals damage once)
};

}  // namespace bk
