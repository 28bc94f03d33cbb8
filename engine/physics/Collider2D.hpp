#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/physics/PhysicsLayers.hpp"

class b2Body;
class b2Fixture;

namespace bk {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;
class Transform;

// Base of the 2D colliders. A collider joins the nearest enabled Rigidbody2D on its object or up
// the hierarchy; without one it sits on a static body of its own that follows its transform (so
// a collider moved by a tween still works as a trigger). The transform's scale and mirroring and
// the collider's pose relative to the body apply to its shapes; they are rebuilt when these change.
class Collider2D : public Component {
 public:
  // The collider a Box2D fixture belongs to (kept in the fixture's user data).
  static Collider2D* fromFixture(const b2Fixture* f);

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  float density() const { return density_; }
  void setDensity(float density);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The body this collider is part of; null when it has a static body of its own or no world.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  // The object whose components get this collider's contacts besides its own: the rigidbody's.
  GameObject* bodyObject() const;

  bool overlapPoint(Vec2 world) const;
  bool isTouching(const Collider2D& other) const;
  bool isTouchingLayers(int mask = PhysicsLayers::AllLayers) const;
  // Box2D fixtures (0 outside a world or when every piece was too small to simulate). Fixtures
  // are made at the world's next step or query after the collider comes; this makes them now.
  int shapeCount() const;
  bool inWorld() const { return world_ != nullptr; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~Collider2D() override;

 protected:
  // Emits the shapes in the collider's own space, offset included.
  virtual void buildShapes(ShapeBuilder& out) const = 0;
  // Subclasses call this after a value that shapes the collider changed.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class QueryCollector;
  friend class Rigidbody2D;

  // Re-checks whether some component that is not physics may hear this collider's contacts
  // (when a component count changed) and tells the contact pairs if that changed.
  void refreshListeners();

  bool trigger_ = false;
  Vec2 offset_;
  float density_ = 1.f, friction_ = 0.4f, bounciness_ = 0.f;

  PhysicsWorld* world_ = nullptr;
  Transform* tf_ = nullptr;  // this object's transform, for the per-step loops
  Rigidbody2D* body_ = nullptr;
  b2Body* host_ = nullptr;  // own static body when there is no rigidbody
  std::vector<b2Fixture*> fixtures_;
  std::vector<int> pairs_;  // contact pairs this collider is in
  float map_[6] = {1, 0, 0, 1, 0, 0};
  uint32_t stamp_ = 0;
  int layer_ = 0;
  int index_ = -1;
  int looseIndex_ = -1;  // slot in the world's list of colliders not on their body's object
  bool own_ = false;     // on the same object as its rigidbody: synced through the body
  bool awaitingBuild_ = false;
  bool warned_ = false;
  // Listener cache, refreshed when a component count changes.
  size_t seenOwn_ = SIZE_MAX, seenBody_ = SIZE_MAX;
  const GameObject* seenBodyObject_ = nullptr;
  bool listens_ = false;
  bool hearsStay_ = false;  // a listener overrides a stay hook
};

}  // namespace bk
