/*
 * Drives the attack robot as a small state machine with three exclusive modes, walking, sawing and
 * firing the laser. Each update reads the pointer, lets a press pick a mode, runs that mode's
 * step, or eases the arms home when there is none, and ends the mode on release. The modes do not
 * touch the arm bones: they set MayCuastartPos and ChichstartPos, and the skeleton's pose callback
 * turns those into bone values. Delayed sounds and the laser's charge run beside update and have
 * to be cancelled when a mode ends.
 */
#include "game/weapons/robots/RobotCTL.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TweenManager.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/weapons/WeaponKit.hpp"
#include "game/weapons/robots/LaserBeam.hpp"

namespace bk {

namespace {

// Length of the upward ray in pressed(), so a touch up to 2 units below a part still picks it.
constexpr float kRayUp = 2;

Vec2 normalized(Vec2 p) {
  float l = p.length();
  // A point at or very near the origin has no usable direction and gives zero instead of a
  // division by almost nothing.
  return l > 0.00001f ? p / l : Vec2{};
}

}  // namespace

void RobotCTL::awake() {
  if (SkeletonAnimation* s = _skeletonAnimation.get()) {
    s->onEvent([this](const std::string& name, const EventData&) { HandleEvent(name); });
    // The arms are written after the pose has been applied, so that their values land on top of
    // it.
    s->onPoseApplied([this] { writeArms(); });
  }
}

void RobotCTL::onEnable() {
  findBones();
  if (Collider2D* c = ColiderLua.get()) c->setEnabled(false);
  SetActive(Fx_Normal_Robot, true);
  SetActive(Fx_ATK_Robot, false);
  SetActive(BoxCuaMay, false);
  SetActive(FXLasers, false);
  SetActive(line, false);
  isLaser = false;
  isMoveBody = isHandLeft = isHandRight = false;
  TimeNo = 0;
  laserSteps_ = 0;
  WeaponKit::Play(_skeletonAnimation.get(), animations, 0, true);
  if (SoundManager::Ins) SoundManager::Ins->RobotIDLE(1);
}

void RobotCTL::onDisable() {
  stopStartUps();
  if (SoundManager* s = SoundManager::Ins) {
    s->RobotIDLE(0);
    s->RobotMOVE(0);
    s->ActionMayCua(0);
    s->LoopsLaser(0);
  }
}

void RobotCTL::findBones() {
  SkeletonAnimation* s = _skeletonAnimation.get();
  // The skeleton data may not be there yet on enable, so update calls this again until it is.
  // After that the lookup is not repeated: a bone whose name was not found stays null, and
  // writeArms and reach check for that.
  if (bonesFound_ || !s || !s->skeletonData()) return;
  bonesFound_ = true;
  _boneChich = s->findBone(_boneNameChich);
  _boneMayCua = s->findBone(_boneNameMayCua);
  // The setup pose is the rest pose: the animations never key the target bones.
  if (_boneChich) BoneChichs = ChichstartPos = {_boneChich->data->x, _boneChich->data->y};
  if (_boneMayCua) BoneMayCuas = MayCuastartPos = {_boneMayCua->data->x, _boneMayCua->data->y};
  armSaw_ = s->findBone(armSaw);
  tipSaw_ = s->findBone(tipSaw);
  armLaser_ = s->findBone(armLaser);
  tipLaser_ = s->findBone(tipLaser);
}

void RobotCTL::update() {
  findBones();
  // While a panel has the pointer this runs every frame, so reset has to bear being repeated.
  if (MainUi::Ins && MainUi::Ins->IsClick) {
    reset();
    return;
  }
  Mouse = WeaponKit::Pointer();
  if (Input::pointerDown()) pressed();
  if (isMoveBody) walk();
  if (isHandLeft) saw();
  if (isHandRight) laser();
  if (!anyMode()) rest();
  // The release is checked last, so the mode still gets its step in this frame and rest() begins
  // with the next one.
  if (Input::pointerUp() && anyMode()) {
    stopStartUps();
    reset();
  }
}

void RobotCTL::pressed() {
  // A mode lasts until it is reset; another press meanwhile does not switch it.
  if (anyMode()) return;
  PhysicsWorld* world = PhysicsWorld::current();
  if (!world) return;
  auto touched = [&](int mask) { return static_cast<bool>(world->raycast(Mouse.xy(), {0, 1}, kRayUp, mask)); };
  // The order decides where parts overlap: the body wins over the saw arm, and the saw arm over
  // the laser arm.
  if (touched(Body)) {
    isMoveBody = true;
    WeaponKit::Play(_skeletonAnimation.get(), animations, 6, false);
    if (SoundManager::Ins) SoundManager::Ins->RobotIDLE(0);
    isCrroutine_Move = startSequence(Robots());
  } else if (touched(HandLeft)) {
    isHandLeft = true;
    WeaponKit::Play(_skeletonAnimation.get(), animations, 4, true);
    isCrroutine_Left = startSequence(CuaMayStart());
  } else if (touched(HandRight)) {
    isHandRight = true;
    WeaponKit::Play(_skeletonAnimation.get(), animations, 5, true);
    if (GameObject* fx = FXLasers.get()) {
      fx->setActive(true);
      // The growing effect is the charging time. Until the tween completes isLaser stays false, so
      // laser() aims the arm but fires nothing.
      gameObject().scene().runtime().tweens().scale(fx->transform(), {0.8f, 0.8f, 0.8f}, 1).onComplete([this] {
        isLaser = true;
        SetActive(line, true);
      });
    }
    isCrroutine_Right = startSequence(Laser());
  }
}

void RobotCTL::walk() {
  WeaponKit::Follow(transform(), Mouse, MaxCurrentY, WalkSeconds);
  if (Collider2D* c = ColiderLua.get()) c->setEnabled(true);
  SetActive(Fx_Normal_Robot, false);
  SetActive(Fx_ATK_Robot, true);
}

void RobotCTL::saw() {
  ActionHandLeft();
  SetActive(BoxCuaMay, true);
  // Number falls by 1 per second from 0 and stops at Max. It is the turn added each frame, so the
  // blade speeds up: after 2 s of sawing it turns by -2 per frame, after 10 s by -10.
  Number = Mathf::clamp(Number - Time::deltaTime(), Max, 0);
  if (GameObject* b = BoxCuaMay.get()) b->transform().rotate({0, 0, Number});
}

void RobotCTL::laser() {
  ActionHandRight();
  if (!isLaser) return;
  LineRenderer* l = line.get();
  GameObject* end = ObjEndPoint.get();
  if (l && end) {
    // The robot's own position is the point the hit part is pushed away from, and false sends the
    // ray along the beam's +x.
    LaserBeam::Aim aim{layerMask, false, LaserDamage, transform().position(), LaserForce};
    if (LaserBeam::Fire(*l, end->transform(), aim, TimeNo).damageStep) ++laserSteps_;
  }
  if (MapRung::Ins) MapRung::Ins->Rung_S();
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
}

void RobotCTL::rest() {
  // Each frame closes 5% of the remaining gap, so a target 1 unit from home is at 0.95, then
  // 0.9025, and glides back instead of jumping.
  MayCuastartPos += (BoneMayCuas - MayCuastartPos) * 0.05f;
  ChichstartPos += (BoneChichs - ChichstartPos) * 0.05f;
  if (SoundManager* s = SoundManager::Ins) {
    s->ActionMayCua(0);
    s->RobotMOVE(0);
    s->LoopsLaser(0);
  }
}

void RobotCTL::stopStartUps() {
  for (SequenceHandle* h : {&isCrroutine_Move, &isCrroutine_Left, &isCrroutine_Right}) {
    if (*h) stopSequence(*h);
    *h = {};
  }
  // The charge tween has to go too: if it completed after the release, its callback would set
  // isLaser and show the line with no mode running.
  if (GameObject* fx = FXLasers.get()) gameObject().scene().runtime().tweens().kill(&fx->transform());
}

void RobotCTL::reset() {
  SoundManager* s = SoundManager::Ins;
  // The flag is cleared along with the closing sound, so repeated calls play it once per saw run.
  if (isHandLeft) {
    if (s) s->EndCuaMay();
    isHandLeft = false;
  }
  if (s) s->RobotIDLE(1);
  isMoveBody = isHandRight = isLaser = false;
  if (Collider2D* c = ColiderLua.get()) c->setEnabled(false);
  SetActive(Fx_Normal_Robot, true);
  SetActive(Fx_ATK_Robot, false);
  SetActive(BoxCuaMay, false);
  SetActive(line, false);
  if (GameObject* fx = FXLasers.get()) {
    fx->setActive(false);
    // Back to a small scale, so that the next charge has something to grow from.
    fx->transform().setLocalScale({0.1f, 0.1f, 0.1f});
  }
  // Restarting the idle animation on each call would hold it at its first frame while a panel is
  // open, hence the IfChanged variant.
  if (SkeletonAnimation* sk = _skeletonAnimation.get())
    sk->setAnimationIfChanged(animations.empty() ? "" : animations[0], true);
  if (MapRung::Ins) MapRung::Ins->Idle();
}

void RobotCTL::ActionHandLeft() {
  SkeletonAnimation* s = _skeletonAnimation.get();
  if (!s) return;
  Vec2 p = s->worldToSkeleton(Mouse);
  playerFire = p;
  // Just the direction to the finger counts; the target lies desiredLength from the skeleton's
  // origin.
  Vec2 target = normalized(p) * desiredLength;
  // Keeps the saw arm on the left. With desiredLength 6 and MoveSpeed 1, a finger at (3, 4) gives
  // (3.6, 4.8), which is mirrored to (-3.6, 4.8); a finger at (-3, 4) gives (-3.6, 4.8) and is
  // left alone.
  if (target.x > -2) {
    target.x *= MoveSpeed;
    if (target.x > 0) target.x = -target.x;
  }
  MayCuastartPos = target;
}

void RobotCTL::ActionHandRight() {
  SkeletonAnimation* s = _skeletonAnimation.get();
  if (!s) return;
  Vec2 p = s->worldToSkeleton(Mouse);
  playerFire = p;
  Vec2 target = normalized(p) * desiredLength;
  // The mirror rule for the laser arm, which stays on the right: -3.6 becomes 3.6 with MoveSpeed
  // 1.
  if (target.x < 2) target.x = std::fabs(target.x) * MoveSpeed;
  ChichstartPos = target;
}

void RobotCTL::writeArms() {
  if (_boneMayCua) {
    _boneMayCua->x = MayCuastartPos.x;
    _boneMayCua->y = MayCuastartPos.y;
    reach(armSaw_, tipSaw_, MayCuastartPos);
  }
  if (_boneChich) {
    _boneChich->x = ChichstartPos.x;
    _boneChich->y = ChichstartPos.y;
    reach(armLaser_, tipLaser_, ChichstartPos);
  }
}

// The arm turns toward the target and stretches to meet it; the tip at its end keeps its size.
void RobotCTL::reach(Bone* arm, Bone* tip, Vec2 target) {
  SkeletonAnimation* s = _skeletonAnimation.get();
  // The tip's x in the setup pose is the unstretched length of the arm and the divisor below, so
  // it has to be positive.
  if (!s || !arm || !tip || tip->data->x <= 0) return;
  BoneMatrix parent = arm->parent >= 0 ? s->pose().computeBoneWorld(arm->parent) : BoneMatrix{};
  Vec2 origin = parent.apply({arm->x, arm->y});
  Vec2 d = target - origin;
  float length = d.length();
  if (length < 1e-4f) return;
  // The angle to the target is measured in skeleton space while a bone's rotation is relative to
  // its parent, so the parent's rotation is taken off.
  arm->rotation = Mathf::atan2Deg(d.y, d.x) - parent.rotation();
  // For an arm of length 2 and a target 3 away the scale is 1.5 and the tip gets 1/1.5, which
  // cancels the stretch. The floor of 0.3 stops a very near target from squashing the arm and
  // blowing up that reciprocal.
  arm->scaleX = std::max(length / tip->data->x, 0.3f);
  tip->scaleX = 1 / arm->scaleX;
}

void RobotCTL::HandleEvent(const std::string& name) {
  if (name != "Stop") return;
  // The flags are read when the event arrives, so an event that comes after the mode has ended
  // starts no loop.
  if (isMoveBody) WeaponKit::Play(_skeletonAnimation.get(), animations, 3, true);
  else if (isHandLeft) WeaponKit::Play(_skeletonAnimation.get(), animations, 1, true);
  else if (isHandRight) WeaponKit::Play(_skeletonAnimation.get(), animations, 2, true);
}

Sequence RobotCTL::Robots() {
  if (SoundManager::Ins) SoundManager::Ins->Robot_Start();
  // The walking loop waits out the start sound; a release before that stops the sequence through
  // stopStartUps, and the loop does not begin.
  co_await Seconds(15);
  if (SoundManager::Ins) SoundManager::Ins->RobotMOVE(1);
}

Sequence RobotCTL::CuaMayStart() {
  if (SoundManager::Ins) SoundManager::Ins->StartCuaMay();
  co_await Seconds(1);
  if (SoundManager::Ins) SoundManager::Ins->ActionMayCua(1);
}

Sequence RobotCTL::Laser() {
  if (SoundManager::Ins) SoundManager::Ins->StartsLaser();
  co_await Seconds(0.2f);
  if (SoundManager::Ins) SoundManager::Ins->LoopsLaser(1);
}

void RobotCTL::onTriggerEnter(const Contact& c) {
  if (WeaponKit::IsBodyPart(c.other)) WeaponKit::Burn(c.other);
  WeaponKit::BrushAnimatedFigure(c);
}

const char* RobotCTL::phase() const {
  if (isMoveBody) return "walk";
  if (isHandLeft) return "saw";
  if (isHandRight) return isLaser ? "laser" : "laserCharging";
  return "rest";
}

bool RobotCTL::snapshot(nlohmann::json& out) const {
  out["phase"] = phase();
  out["isMoveBody"] = isMoveBody;
  out["isHandLeft"] = isHandLeft;
  out["isHandRight"] = isHandRight;
  out["isLaser"] = isLaser;
  out["Number"] = Number;
  out["TimeNo"] = TimeNo;
  out["laserSteps"] = laserSteps_;
  out["MayCuastartPos"] = {MayCuastartPos.x, MayCuastartPos.y};
  out["ChichstartPos"] = {ChichstartPos.x, ChichstartPos.y};
  const SkeletonAnimation* s = _skeletonAnimation.get();
  out["animation"] = s ? s->currentAnimation() : "";
  return true;
}

}  // namespace bk
