#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;
class Rigidbody2D;
class Tilt;

// The drag-to-throw base of the grenade, the piranha and the marble. The object waits held still
// where the finger put it; while the finger drags, a row of dots shows the flight a release would
// give; the release makes it a free body with an impulse in proportion to the drag, and it keeps
// spinning until the pool takes it back. A weapon adds its own work at enable (ActionOnEnable), in
// every aiming frame (ActionMouse, which sets PosTrans) and at the release (ActionUp); each
// override runs the base's first.
class BallMouseTest : public Component {
 public:
  // Applied every frame once thrown: the object spins counter-clockwise.
  static constexpr float kSpinTorque = 10;
  // A drag this short (in three dimensions) has no direction.
  static constexpr float kNoDirection = 0.00001f;

  Ref<Rigidbody2D> rigi;
  int dotsNumber = 10;
  std::string dotPerfab;  // template of one dot
  Ref<GameObject> dotsParent;
  std::vector<Ref<GameObject>> dotsList;
  float dotSpacing = 0.08f;  // seconds of flight between two dots
  Ref<GameObject> spriteBall;
  float ForceAdd = 1;  // impulse per world unit of drag
  bool onTypeDiffent = false;
  float MaxDistance = 6, PowerNumber = 1, Speed = 0.25f;
  Vec3 PosTrans, DragEndPos;
  Vec2 _Velocity;
  Vec3 posVelocity, Caculater;
  float Distance = 0;
  float timeStamp = 0;
  Vec2 posTrajectory;
  bool check = false;
  bool isNoClick = false;
  Ref<Tilt> tilt;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;

  virtual void ActionOnEnable();
  virtual void ActionUp();
  virtual void ActionMouse() {}

  void StartMouse();
  void EndMouse();
  void Show();
  void Hide();
  void PerpareDots();
  void CaCulaterAngle();
  // Puts the dots on the flight from ballPos with the impulse forceAppliped; the third argument
  // is the body's mass.
  void UpdateDots(Vec3 ballPos, Vec2 forceAppliped, float Gravity);

  // Dots shown in the last aiming frame and not hidden since.
  bool dotsShown() const;
  const char* typeName() const override { return "BallMouseTest"; }
  bool snapshot(nlohmann::json& out) const override;

 protected:
  // A finger that holds the object and drags: held, the object not yet thrown, not over the
  // interface and no panel holding the pointer.
  bool aimingFrame() const;
  static bool panelHolds();
  // (to - from) normalised in three dimensions, the depth difference included; zero when too short.
  static Vec3 direction(Vec3 from, Vec3 to);
  // The plain mode's impulse for a drag from `from` to DragEndPos: Distance and _Velocity too.
  void plainImpulse(Vec3 from);
  // Dots from PosTrans with the impulse last computed.
  void placeDots();
  // Hides the dots, frees and pushes the body, shows spriteBall, then ActionUp.
  void release(bool whoosh);
  // A panel that opens while the object still waits (or is held) throws it, once.
  void releaseForPanel(bool whoosh);
  void spin();
};

}  // namespace bk
