#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Collider2D;
class GameObject;

// The thundercloud: pressed, it shows its bolt and thunders; dragged, it drifts after the finger.
// While the bolt touches the character the shock is on every frame, and for 1.8 s after the
// bolt leaves it or the finger lifts. It hurts only through the shock.
class MayDenSet final : public Component {
 public:
  static constexpr float kAfterShock = 1.8f;
  static constexpr float kFollowSeconds = 2.f;  // each drag frame aims a 2 s linear slide at the finger

  Ref<Collider2D> colli;      // the bolt's trigger
  Ref<GameObject> SetDamMay;  // the bolt
  Vec3 Mouse;
  bool isActive = false;       // pressed
  bool isAttack = false;       // the bolt touches the character
  bool isThemMayGiay = false;  // after-shock
  float TimeDelay = 0;

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;

  void ThemMayGiay();
  void AddDienDat();
  void AddNODienDat();

  const char* typeName() const override { return "MayDenSet"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool fromBolt(const Contact& c) const;
  void bolt(bool on);
  void release();
};

}  // namespace bk
