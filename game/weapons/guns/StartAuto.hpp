#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

class Rigidbody2D;

// A falling meteor: aimed at a random point level with the torso, it bursts into fire and rock
// on the ground or on a body part, which it also hurts.
class StartAuto : public Component {
 public:
  Vec2 Dirrect;
  Vec3 Pos;
  float Speed = 1;
  bool Check = false;
  Ref<Rigidbody2D> rb2d;
  DataDamage DamageData;
  int index_Level = 20;

  void awake() override;
  // Aims from the pose it was placed at: the spawner places it before it is switched on.
  void onEnable() override;
  void onCollisionEnter(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override;
  const char* typeName() const override { return "StartAuto"; }

 private:
  void aim();
  void burst();
  void putAway();
};

}  // namespace bk
