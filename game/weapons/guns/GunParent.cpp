/*
 * Drives a held gun with four fire modes. Each update, MouseFollow reads the pointer, moves and
 * turns the gun, then calls ActionWeapon, which hands over to the one method for the chosen mode.
 * Those methods share the shotDue timer, so it advances only while the finger is held and the UI
 * is not taking the click. Distance, Diff and camMou are set in MouseFollow before the helpers
 * read them.
 */
#include "game/weapons/guns/GunParent.hpp"
#include "game/weapons/guns/GunKit.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "game/character/Body.hpp"
#include "game/feedback/MapRung.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationScreen.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

namespace {
float angleTo(Vec3 from, Vec3 to) { return Mathf::atan2Deg(to.y - from.y, to.x - from.x); }
}  // namespace

void GunParent::awake() {
  GunKit::aimingDots(ObjGun.get(), ObjGunEff.get(), numberDirec, AddDisGunDirec, distanceDireGun, SpriteDirec,
                     DirecGunList);
}

void GunParent::start() { cam = Camera::main(); }

void GunParent::onEnable() {
  if (Body::Ins) {
    Vec3 torso = Body::Ins->transform().position();
    // Taken before the gun moves, since the shift below changes its position. With the pointer at
    // (4, 2), a gun right of the torso goes to (4.4, 2.2).
    bool rightOfTorso = transform().position().x > torso.x;
    DirectorAction();
    mousePos = Input::pointerWorld();
    mousePos.z = 0;
    PosHead = torso;
    transform().setEulerAngles({0, 0, angleTo(transform().position(), torso)});
    // From the right the gun would cover the character's face; it sits a little further out.
    if (rightOfTorso) transform().setPosition({1.1f * mousePos.x, 1.1f * mousePos.y, 0});
  }
  newPos = transform().position();
}

void GunParent::onDisable() {
  if (MapRung::Ins) MapRung::Ins->Idle();
}

void GunParent::update() { MouseFollow(); }

bool GunParent::snapshot(nlohmann::json& out) const {
  out["mode"] = FireMode();
  out["TimeBulletInput"] = TimeBulletInput;
  out["timeBulletOut"] = timeBulletOut;
  return true;
}

// Tests the flags in the same order as ActionWeapon, so the reported mode is the one that fires
// when several are set.
const char* GunParent::FireMode() const {
  if (isMachine) return "machine";
  if (isShotGun) return "shotgun";
  if (isAK) return "rifle";
  if (isLuc) return "pistol";
  return "none";
}

void GunParent::PosMouse() {
  camMou = Input::pointerWorld();
  camMou.z = 0;
}

float GunParent::CaculAngleMouse() const { return Mathf::atan2Deg(Diff.y, Diff.x); }

void GunParent::MoveMouse() {
  Vec3 p = transform().position();
  // Covers a tenth of the gap per call, so a gun 10 units away moves 1 unit; within 2 units it
  // stays put and only turns.
  if (Distance > 2) transform().setPosition(Vec3::lerp(p, camMou, 0.1f));
}

void GunParent::RotationAction() {
  TweenManager& tw = gameObject().scene().runtime().tweens();
  // Ends the previous turn first, as a new one starts on nearly every held frame and they would
  // compete for the angle.
  tw.kill(&transform());
  // The nearest turn: from 170 to -170 degrees is 20 degrees, not a spin the other way.
  float now = transform().eulerAngles().z;
  tw.rotate(transform(), {0, 0, now + Mathf::deltaAngle(now, CaculAngleMouse())}, 0.2f);
}

void GunParent::RotationAction_New() {
  float now = transform().eulerAngles().z;
  float target = CaculAngleMouse();
  transform().setEulerAngles({0, 0, now + Mathf::deltaAngle(now, target) * 0.1f});
}

void GunParent::DirectorAction() {
  Transform* look = transform().child(0);
  if (!look || !Body::Ins) return;
  bool right = transform().position().x > Body::Ins->transform().position().x;
  // Half a turn about x flips the picture top to bottom, which keeps the gun upright when it
  // points left at the torso.
  look->setLocalEulerAngles(right ? Vec3{180, 0, 0} : Vec3{});
}

void GunParent::CaculAngleTargert() {
  if (!Body::Ins) return;
  DirectorAction();
  PosHead = Body::Ins->transform().position();
  // A turn still running from RotationAction would overwrite the angle set next.
  gameObject().scene().runtime().tweens().kill(&transform());
  transform().setEulerAngles({0, 0, angleTo(transform().position(), PosHead)});
}

void GunParent::MouseFollow() {
  PosMouse();
  Distance = (camMou.xy() - transform().position().xy()).length();
  if (Input::pointerHeld() && !(MainUi::Ins && MainUi::Ins->IsClick)) {
    Vec3 d = camMou - mousePos;
    // mousePos is where the pointer was when the gun was enabled, so the gun holds its opening
    // pose until the finger leaves that point.
    if (d.x * d.x + d.y * d.y >= 1e-10f && camMou.y > PoxYMax) {
      // The angle is measured from one unit left of the gun: gun at (2, 0) and pointer at (5, 3)
      // give (4, 3), about 37 degrees.
      Diff = camMou - (transform().position() + Vec3{-1, 0, 0});
      MoveMouse();
      RotationAction();
    } else if (camMou.y < PoxYMax) {
      // Below PoxYMax the gun slides along that height under the finger's x and aims at the torso
      // instead of the finger.
      transform().setPosition({camMou.x, PoxYMax, 0});
      CaculAngleTargert();
    }
    ActionWeapon();
  }
  if (Input::pointerUp() && MapRung::Ins) MapRung::Ins->Idle();
}

// Call it once per frame, as each call adds the frame's time. The leftover is dropped on a shot:
// with an interval of 0.1 and frames of 0.04, it fires on every third frame, at 0.12.
bool GunParent::shotDue() {
  TimeBulletInput += Time::deltaTime();
  if (TimeBulletInput <= timeBulletOut) return false;
  TimeBulletInput = 0;
  return true;
}

void GunParent::shake() {
  if (VibrationScreen::Ins) VibrationScreen::Ins->ActionVibration(50);
  if (MapRung::Ins) MapRung::Ins->Rung_S();
}

void GunParent::ActionWeapon() {
  if (isMachine) Bullet_isMachine();
  else if (isShotGun) Bullet_isShotGun();
  else if (isAK) Bullet_isAk();
  else if (isLuc) Bullet_isLuc();
}

void GunParent::Bullet_isMachine() {
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionBullet(1);
  if (CreateFix::Ins && ObjGun.get()) CreateFix::Ins->CreateBulletGatiing(ObjGun->transform());
  shake();
  CreateEffGun(ObjGunEff.get());
}

void GunParent::Bullet_isShotGun() {
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->BulletSocGun(1);
  GameObject* gun = ObjGun.get();
  // One bullet per live entry in ObjGunShot, all from the same muzzle, so three entries give three
  // bullets for one interval and one sound.
  if (CreateFix::Ins && gun)
    for (auto& d : ObjGunShot)
      if (GameObject* g = d.get()) CreateFix::Ins->CreateBulletWeaponSoc(gun->transform(), g->transform());
  shake();
  CreateEffGun(gun);
}

void GunParent::Bullet_isAk() {
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionBullet(1);
  if (CreateFix::Ins && ObjGun.get()) CreateFix::Ins->CreateBulletWeapon(ObjGun->transform());
  // Unlike the machine gun and shotgun, the rifle and pistol shake only when CheckRung is set.
  if (CheckRung) shake();
  CreateEffGun(ObjGunEff.get());
}

void GunParent::Bullet_isLuc() {
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionBulletLuc(1);
  if (CreateFix::Ins && ObjGun.get()) CreateFix::Ins->CreateBulletlUC(ObjGun->transform());
  if (CheckRung) shake();
  CreateEffGun(ObjGunEff.get());
}

void GunParent::CreateEffGun(GameObject* node) { GunKit::muzzleFlash(node, idTypeEffe); }

}  // namespace bk
