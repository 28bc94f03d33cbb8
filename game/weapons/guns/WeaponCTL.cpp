/*
 * Gives held guns their shared frame: update reads the pointer and, while it is held and the UI
 * has not claimed the click, calls the derived gun's ActionWeapon. That in turn uses aimAndMove,
 * then shotDue to decide whether to fire.
 */
#include "game/weapons/guns/WeaponCTL.hpp"
#include "game/weapons/guns/GunKit.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/hud/MainUi.hpp"
#include "game/play/CreateFix.hpp"

namespace bk {

void WeaponCTL::start() { cam = Camera::main(); }

void WeaponCTL::update() { MouseFollow(); }

bool WeaponCTL::snapshot(nlohmann::json& out) const {
  out["mode"] = mode();
  out["TimeBulletInput"] = TimeBulletInput;
  out["timeBulletOut"] = timeBulletOut;
  return true;
}

void WeaponCTL::PosMouse() {
  posMouse = {Input::pointerScreen().x, Input::pointerScreen().y, 0};
  camMou = Input::pointerWorld();
  camMou.z = 0;
}

void WeaponCTL::MouseFollow() {
  PosMouse();
  if (Input::pointerHeld() && !(MainUi::Ins && MainUi::Ins->IsClick)) ActionWeapon();
}

void WeaponCTL::CaculaterDistacne() {
  Vec3 p = transform().position();
  Distance = (camMou.xy() - p.xy()).length();
}

void WeaponCTL::CaculaterMouse() {
  Diff = camMou - transform().position();
  float l = Diff.length();
  // A pointer almost on the gun gives a zero direction, which avoids dividing by zero.
  Director = l > 1e-5f ? Diff / l : Vec3{};
}

void WeaponCTL::MoveAction() {
  Transform& t = transform();
  // At or below the limit the gun jumps to the pointer's x and stays at the limit's height, with
  // no easing.
  if (camMou.y <= MaxCurrentY) {
    t.setPosition({camMou.x, MaxCurrentY, 0});
    return;
  }
  Vec3 p = t.position();
  if (TypeMove) {
    // Here Speed is the share of the gap closed per call: at 0.2 a gap of 10 becomes 8. In the
    // other branch it is a smoothing time, and Pos carries the velocity between frames.
    t.setPosition(Vec3::lerp(p, camMou, Mathf::clamp01(Speed)));
  } else {
    t.setPosition(Mathf::smoothDamp(p, camMou, Pos, Speed, Time::deltaTime(), 1e30f));
  }
}

void WeaponCTL::RotationAction() { transform().setEulerAngles({0, 0, Mathf::atan2Deg(Diff.y, Diff.x) + 0.2f}); }

void WeaponCTL::DirectorAction() {
  // Past 120 degrees from the right, where the cosine drops below -0.5, the child is flipped about
  // x so that it is not upside down.
  Transform* look = transform().child(0);
  if (look) look->setLocalEulerAngles(Director.x < -0.5f ? Vec3{180, 0, 0} : Vec3{});
}

// Time counts only on frames that call this. With an interval of 0.1 and frames of 0.04, the third
// call reaches 0.12 and fires.
bool WeaponCTL::shotDue() {
  TimeBulletInput += Time::deltaTime();
  if (TimeBulletInput <= timeBulletOut) return false;
  TimeBulletInput = 0;
  return true;
}

void WeaponCTL::aimAndMove() {
  // Distance and Diff must be fresh before the steps below; the turn uses the offset from before
  // the move.
  CaculaterDistacne();
  CaculaterMouse();
  if (Distance > 1) MoveAction();
  RotationAction();
  DirectorAction();
}

void WeaponCTL::BulletAction() {
  if (!shotDue()) return;
  if (SoundManager::Ins) SoundManager::Ins->ActionBullet(1);
  GameObject* gun = ObjGun.get();
  if (CreateFix::Ins && gun) CreateFix::Ins->CreateBulletWeapon(gun->transform());
  CreateEffGun(gun);
}

void WeaponCTL::CreateEffGun(GameObject* node) { GunKit::muzzleFlash(node, idTypeEffe); }

void WeaponCTL::makeDots(GameObject* parent, float numberDirec, float AddDisGunDirec, float& distanceDireGun) {
  if (!DirecGunList.empty()) return;  // made once per instance
  GunKit::aimingDots(ObjGun.get(), parent, numberDirec, AddDisGunDirec, distanceDireGun, SpriteDirec, DirecGunList);
}

Sequence WeaponCTL::fadeDots() {
  auto tint = [this](float a) {
    for (auto& d : DirecGunList)
      if (GameObject* g = d.get())
        if (auto* sr = g->getComponent<SpriteRenderer>()) sr->color = {myColor.r, myColor.g, myColor.b, a};
  };
  tint(1);
  co_await Seconds(5);
  tint(0.5f);
}

}  // namespace bk
