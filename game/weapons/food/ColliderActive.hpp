#pragma once
#include "engine/core/Component.hpp"
#include "game/character/DataDamage.hpp"

namespace bk {

// A tomato (TypeC false) or a sausage (TypeC true) that splats on its first collision and goes
// back to the pool. The tomato bursts into a splat and flying pieces and hurts whatever it hits;
// the sausage breaks into two halves that fly apart and hurts only a part it lands on (the head
// eats it instead, while the ragdoll is not yet live).
class ColliderActive : public Component {
 public:
  // A return delayed this little happens after every contact of the step has been heard.
  static constexpr float kAfterContacts = 0.001f;
  bool TypeC = false;
  DataDamage DamageData;
  int index_Level = 25;
  int NumberManh = 3;  // tomato pieces thrown out by a splat

  void awake() override;
  void onEnable() override { splats = 0; }
  void onCollisionEnter(const Contact& c) override;
  // The splat of a collision with anything but a "!Body" part.
  void CreateEf();
  int splats = 0;

  const char* typeName() const override { return "ColliderActive"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void tomatoSplat();
};

}  // namespace bk
