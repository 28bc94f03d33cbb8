#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;

// A small burning fragment of a shattered star (or of the meteor): it bursts up and sideways and
// goes back to the pool on its first ground or body contact: a fireball on the ground, a fire
// left burning on the part it hit.
class FireStar final : public Component {
 public:
  Ref<Rigidbody2D> rigi;
  float AddForce = 0.8f;    // launch factor
  Ref<GameObject> ObjFire;  // the last fire it left on a part

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;

  const char* typeName() const override { return "FireStar"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
