#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The sword in the stone. It drops from the sky in 0.34 s and lands with a thud, dust and a
// shake of the backdrop. Every tap flashes it and shakes the backdrop; the fourth frees it: the
// stone cracks and flies off, and the sword is pulled out, a blade the finger can swing.
class GroundExcali final : public Component {
 public:
  static constexpr float kDropSeconds = 0.34f;
  static constexpr int kTapsToFree = 4;
  static constexpr float kFlashSeconds = 0.5f;

  Ref<GameObject> ParentWord;  // the sword's holder
  Vec3 angleKiem, posKiem;     // its local rotation and position when the component woke
  Ref<GameObject> Da;          // the stone
  std::string DaNguyen = "weapons/sword_stone", DaNut = "weapons/sword_stone_cracked";
  Ref<GameObject> ObjDien;  // the electric flash
  Ref<Rigidbody2D> rigiChild;
  Ref<Collider2D> collider2Ds;  // the tap area on this object
  Vec2 MouseUp{0, 1};           // the pull-out direction
  int onNumberDrag = 0;
  float landingY = -2.7f;  // where the drop ends; the stone then settles on the floor

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onCollisionEnter(const Contact& c) override;
  void onPointerUp(const PointerEvent& e) override;

  // The landing thud, at the end of the drop.
  void XuongDat();
  Sequence rUN();
  Sequence AwaitAction();

  bool freed() const { return onNumberDrag >= kTapsToFree; }
  const char* typeName() const override { return "GroundExcali"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  // The drop the template plays when it is placed: kinematic down to landingY, then a body
  // that falls the last bit onto the floor.
  void drop();
  void free();
  Ref<Collider2D> blade_;  // the sword's own collider: only a freed sword touches anything
  Ref<Rigidbody2D> body_;  // this object's body
};

}  // namespace bk
