#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"

class b2Body;

namespace bk {

class Collider2D;
class PhysicsWorld;
class Transform;

// Dynamic: moved by forces and contacts. Kinematic: moved only by its velocity or its transform,
// pushes dynamic bodies. Static: does not move by itself.
enum class BodyType { Dynamic, Kinematic, Static };

// How a force is applied: spread over the next step, or as an instant change of momentum.
enum class ForceMode { Force, Impulse };

// Axes a body may not move or turn on; combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A Box2D body driven by the physics world; its object's transform follows the body after every
// step and a script's move of the transform teleports the body. Disabling the component or
// deactivating the object takes the body out of the world. Angles are degrees, angular velocity
// degrees per second. The mass is set here (1 by default), not taken from collider densities,
// unless useAutoMass is on.
class Rigidbody2D : public Component {
 public:
  BodyType bodyType() const { return type_; }
  // Switching to kinematic stops the body. Setting the current type again does nothing.
  void setBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  void setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

  float mass() const { return mass_; }
  void setMass(float mass);
  bool useAutoMass() const { return autoMass_; }
  void setUseAutoMass(bool on);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  // Where the body is now (the transform's position while it is not in a world).
  Vec2 position() const;
  float rotation() const;  // degrees
  Vec2 worldCenterOfMass() const;
  // Moves there during the next step, pushing what is in the way; velocity is kept.
  void movePosition(Vec2 position);
  void moveRotation(float degrees);

  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void addImpulse(Vec2 impulse) { addForce(impulse, ForceMode::Impulse); }
  void addTorque(float torque, ForceMode mode = ForceMode::Force);

  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);
  bool freezeRotation() const { return hasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void setFreezeRotation(bool on);

  // An unsimulated body keeps its colliders but takes no part in contacts, queries or the step.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);
  // Continuous collision against other moving bodies (for fast projectiles).
  bool continuous() const { return continuous_; }
  void setContinuous(bool on);
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool on);
  bool isAwake() const;
  void wakeUp();
  void sleep();

  // The Box2D body while the component is in a world, else null.
  b2Body* body() const { return body_; }
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  const char* typeName() const override { return "Rigidbody2D"; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~Rigidbody2D() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void refreshMass();
  void refreshSpecial();

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.f;
  bool autoMass_ = false;
  float gravityScale_ = 1.f, drag_ = 0.f, angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool simulated_ = true, continuous_ = false, sleepingAllowed_ = true;
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;  // degrees per second

  // World state.
  PhysicsWorld* world_ = nullptr;
  Transform* tf_ = nullptr;  // this object's transform, for the per-step loops
  b2Body* body_ = nullptr;
  int index_ = -1;
  std::vector<Collider2D*> colliders_;  // the pose and stamps the step loops read are in the world
  b2Vec2 frozen_;                       // position kept on frozen axes
  bool special_ = false;                // frozen axes or a pending move: needs work around the step
  bool hasMove_ = false, hasMoveRotation_ = false;
  b2Vec2 moveTarget_;
  float moveRotationTarget_ = 0;  // radians
  b2Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace bk
