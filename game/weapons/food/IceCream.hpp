#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class AutoRenderEdgeCollider2d;
class CreamChild;
class Rigidbody2D;
class SpringJoint2D;
class SpriteRenderer;

// The ice-cream cone the player swings on two springs from the finger. Its scoops come off first
// (CreamChild); after the last one, each hard knock against the character (the cone turning faster
// than 300 degrees per second) eats into the cone: a splat, 1 damage and the next look, down to the
// last look, which only knocks.
class IceCream : public Component {
 public:
  static constexpr float kHardTurn = 300;  // degrees per second
  static constexpr float kMaxHeldSpeed = 80;

  Ref<Rigidbody2D> rigi;
  Ref<SpriteRenderer> iceCreamSprite;
  Ref<SpringJoint2D> springJoint_One, springJoint_Two;
  std::vector<std::string> Creams;  // the cone's looks, whole to eaten
  int Number = 0;
  Ref<CreamChild> creamChildEnd;  // the last scoop to come off
  Ref<AutoRenderEdgeCollider2d> autoRenderEdgeCollider2D;
  bool check = false;  // held
  Vec3 MousePos;
  float MaxCurrentY = -7.5f;
  DataDamage DamageData;
  int index_Level = 27;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  void ImpactHit(GameObject* outHit);
  int knocks = 0;  // hard knocks of the bare cone

  const char* typeName() const override { return "IceCream"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool pressedOnMe() const;
  void hold(bool on);
  void follow();
};

}  // namespace bk
