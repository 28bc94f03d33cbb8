#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Camera;
class GameObject;

// A held gun that keeps its aim on the character: it drifts after the finger, turns with a short
// tween and fires in one of four modes (machine, shotgun, rifle, pistol; the first set flag wins).
class GunParent : public Component {
 public:
  Ref<GameObject> SpriteDirec;
  std::vector<Ref<GameObject>> DirecGunList;
  float Distance = 0;
  Vec3 Diff, posMouse, camMou;
  Camera* cam = nullptr;
  Vec3 PosHead;
  int idTypeEffe = 0;
  float TimeBulletInput = 0;
  float timeBulletOut = 0.1f;
  float numberDirec = 0;
  float AddDisGunDirec = 0.5f;
  float distanceDireGun = 0;
  bool CheckRung = false;
  Ref<GameObject> ObjGun, ObjGunEff;
  std::array<Ref<GameObject>, 3> ObjGunShot;
  bool isMachine = false, isShotGun = false, isAK = false, isLuc = false;
  Vec3 mousePos;
  Vec3 newPos;
  float PoxYMax = -7.5f;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;
  const char* typeName() const override { return "GunParent"; }
  bool snapshot(nlohmann::json& out) const override;

  void MouseFollow();
  void PosMouse();
  float CaculAngleMouse() const;
  void MoveMouse();
  void RotationAction();
  void CaculAngleTargert();
  void DirectorAction();
  void ActionWeapon();
  void Bullet_isMachine();
  void Bullet_isShotGun();
  void Bullet_isAk();
  void Bullet_isLuc();
  void CreateEffGun(GameObject* node);
  // Turns a tenth of the way towards the pointer.
  void RotationAction_New();
  // The active fire mode's name ("machine", "shotgun", "rifle", "pistol" or "none").
  const char* FireMode() const;

 private:
  bool shotDue();
  void shake();
};

}  // namespace bk
