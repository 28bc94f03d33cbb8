#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class GameObject;

// The electric baton, held under the finger. Lit while held; a body part found just above its tip
// is grabbed and held at the tip, shocked and hurt every frame until the finger lifts, then
// shocked 1.8 s more. Its buzz and the shock sound run while it shocks.
class ElectronBarton final : public Component {
 public:
  static constexpr float kProbe = 2.f;
  static constexpr float kAfterShock = 1.8f;

  Ref<GameObject> PosChild;  // the tip
  Ref<GameObject> imSprite;  // the glow
  float Speed = 0.3f;        // share of the way to the finger covered per frame
  float MaxCurrentY = -7.5f;
  Vec3 Mouse;
  RaycastHit2D hit;
  Ref<GameObject> objHit;  // the held part
  bool isNoClick = false;  // a part is held at the tip
  bool Collider = false;   // a part was grabbed during this press
  bool isCheck = false;    // after-shock
  float TimeDelay = 0;
  DataDamage DamageData;
  int index_Level = 18;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void ThemMayGiay();
  void AddDienDat();
  void AddNODienDat();

  const char* typeName() const override { return "ElectronBarton"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void lit(bool on);
  void sounds(float x);
  Ref<GameObject> look_;  // the first child: the lit baton
};

}  // namespace bk
