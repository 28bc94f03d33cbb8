#pragma once
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Camera;
class GameObject;

// A gun held under the finger between the dispatcher's pointer-down and pointer-up: it follows
// the pointer, faces it and fires every timeBulletOut seconds while the pointer is held. The
// derived guns say what one shot is.
class WeaponCTL : public Component {
 public:
  Ref<GameObject> SpriteDirec;
  std::vector<Ref<GameObject>> DirecGunList;
  float Distance = 0;
  Vec3 Director, Diff, posMouse, camMou;
  Camera* cam = nullptr;
  Color myColor = Color::rgb(0xFFFFFF);
  float Speed = 0.2f;
  float timeBulletOut = 0.1f;
  float TimeBulletInput = 0;
  Ref<GameObject> ObjGun;
  int idTypeEffe = 0;
  float MaxCurrentY = -7.5f;
  Vec3 Pos;
  bool TypeMove = true;

  void start() override;
  void update() override;
  const char* typeName() const override { return "WeaponCTL"; }
  bool snapshot(nlohmann::json& out) const override;

  virtual void ActionWeapon() {}
  void MouseFollow();
  void PosMouse();
  void CaculaterDistacne();
  void CaculaterMouse();
  void MoveAction();
  void RotationAction();
  void DirectorAction();
  void BulletAction();
  void CreateEffGun(GameObject* node);

 protected:
  // Runs the interval; true on the frame a shot is due (the overshoot is dropped).
  bool shotDue();
  // Aim, move and turn: the part of a held frame every gun shares.
  void aimAndMove();
  // Hangs numberDirec dots from `parent`, spaced AddDisGunDirec apart (once per instance).
  void makeDots(GameObject* parent, float numberDirec, float AddDisGunDirec, float& distanceDireGun);
  // Full alpha for 5 s, then half.
  Sequence fadeDots();
  virtual const char* mode() const { return "none"; }
};

}  // namespace bk
