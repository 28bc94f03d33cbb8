#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Rigidbody2D;

// The bouncing saw blade: it leaves along its right-and-up diagonal at 50 units per second on each
// axis and keeps its speed, mirroring the velocity it had the frame before every contact about the
// contact's normal. A blade that flies out of the field goes back to the pool.
class TestMayCua : public Component {
 public:
  static constexpr float kLaunch = 50;
  Ref<Rigidbody2D> rigiChild;
  Vec3 lateUpdas;
  float Spin = -900;      // degrees per second: the look of a running saw
  float FieldReach = 40;  // farther than this from the middle of the field, it is gone
  int bounces = 0;

  void awake() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const Contact& c) override;
  // Starts it off again from its current turn (after the dispatcher aimed it).
  void Launch();

  const char* typeName() const override { return "TestMayCua"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
