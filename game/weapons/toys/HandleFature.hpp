#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Camera;
class Collider2D;

// The crank handle: pressed on, it turns about its hub with the finger, keeping the angle at which
// it was grabbed. Each frame its marker OBj_One passes the hub's mark OBj_Two counts a turn; after
// the third it turns no more.
class HandleFature : public Component {
 public:
  static constexpr int kTurns = 3;
  Camera* cam = nullptr;
  Ref<Collider2D> Coli;
  int layerMask = ~0;     // what a press must hit to grab
  Ref<GameObject> Posl;   // what the press grabbed, or none
  Vec3 screenPos;         // the handle's place at the press
  float angleOffset = 0;  // degrees between the handle's x axis and the finger at the press
  float angle = 0, AmDuong = 0;
  Vec3 VecOne, VecTwo;  // the finger now and at the press
  Ref<GameObject> OBj_One, OBj_Two;
  int Number = 0;  // turns counted, 0 to 3

  void onEnable() override;
  void update() override;

  const char* typeName() const override { return "HandleFature"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void turnTo(float degrees);
};

}  // namespace bk
