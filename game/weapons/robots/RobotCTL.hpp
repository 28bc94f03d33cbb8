#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Collider2D;
class GameObject;
class LineRenderer;
class SkeletonAnimation;
struct Bone;

// The attack robot: it hovers where it was dropped and works in one of three modes, each started
// by touching its part: the body walks it after the finger with its feet on fire, the left arm
// runs the saw, the right arm fires the laser. The arms reach for the finger (their target bones
// are written every frame, and each arm turns and stretches toward its target); letting go or a
// panel taking the pointer brings it back to rest.
class RobotCTL : public Component {
 public:
  Ref<SkeletonAnimation> _skeletonAnimation;
  // 0 rest; 6, 4, 5 start walking, the saw, the laser; 3, 1, 2 what those become at "Stop".
  std::vector<std::string> animations;
  int Body = 0, HandLeft = 0, HandRight = 0;  // layer masks of the body, saw arm and laser arm
  std::string _boneNameChich, _boneNameMayCua;
  Bone *_boneChich = nullptr, *_boneMayCua = nullptr;
  Vec2 BoneChichs, BoneMayCuas;        // rest positions of the target bones
  Vec2 ChichstartPos, MayCuastartPos;  // where the target bones are now
  Vec2 playerFire;
  float desiredLength = 6;
  float MoveSpeed = 1;
  float Number = 0;
  float Max = -180;
  bool isMoveBody = false, isHandLeft = false, isHandRight = false;
  bool isLaser = false;
  Ref<LineRenderer> line;
  int layerMask = 0;
  Ref<GameObject> ObjEndPoint;
  float TimeNo = 0;
  Ref<GameObject> FXLasers, BoxCuaMay, Fx_Normal_Robot, Fx_ATK_Robot;
  Ref<Collider2D> ColiderLua;
  float MaxCurrentY = -6.5f;
  SequenceHandle isCrroutine_Move, isCrroutine_Left, isCrroutine_Right;
  Vec3 Mouse;

  // Tuning beyond the named fields: the laser's damage step and push, the walk's follow time.
  float LaserDamage = 0.2f, LaserForce = 100000, WalkSeconds = 3;
  // The arm bones that reach for the targets, and the tip bone at the end of each.
  std::string armSaw = "arm_saw", armLaser = "arm_laser", tipSaw = "saw_tip", tipLaser = "laser_tip";

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onTriggerEnter(const Contact& c) override;

  void ActionHandLeft();
  void ActionHandRight();
  void HandleEvent(const std::string& name);
  Sequence Robots();
  Sequence CuaMayStart();
  Sequence Laser();

  // "rest", "walk", "saw" or "laser".
  const char* phase() const;
  const char* typeName() const override { return "RobotCTL"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool anyMode() const { return isMoveBody || isHandLeft || isHandRight; }
  void findBones();
  void pressed();
  void walk();
  void saw();
  void laser();
  void rest();
  void reset();
  void stopStartUps();
  void writeArms();
  void reach(Bone* arm, Bone* tip, Vec2 target);

  bool bonesFound_ = false;
  Bone *armSaw_ = nullptr, *tipSaw_ = nullptr, *armLaser_ = nullptr, *tipLaser_ = nullptr;
  int laserSteps_ = 0;
};

}  // namespace bk
