#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Ref.hpp"
#include "engine/core/RuntimeSystem.hpp"
#include "engine/core/TransformWatcher.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/QueryCollector.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace bk {

class Collider2D;
class Component;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Runtime;
class Scene;
class Transform;
struct PlanarPose;
struct PointerEvent;

// The Box2D world of one Runtime and the glue between it and the scene. Create it after the
// Runtime and before the scene's physics components, and destroy it before the Runtime; it adds
// itself to the runtime's systems (adding it again is harmless).
//
// Each fixed step: transforms that scripts moved are pushed to their bodies (teleports; kinematic
// children of a moving parent follow it), Box2D steps (8 velocity and 3 position iterations),
// body poses are written back to the transforms (x, y and the z angle; z is kept), then the
// contacts of the step are delivered. Box2D callbacks only queue; hooks run after the step, so
// they may create, move, disable and destroy bodies. An event is skipped when one of its objects
// was deactivated or destroyed by an earlier hook of the same batch.
//
// Exits on removal: when a collider leaves the world (component disabled, object deactivated or
// destroyed) every contact it had gets its exit hook at once, so enters and exits stay paired.
// Objects of a scene being unloaded get no hooks.
//
// Contacts go to every enabled component of the collider's object and, for a collider on a child
// of its rigidbody's object, also to the components of the rigidbody's object. `Contact::other`
// is the other collider's object. An enter's relative velocity is the one the two met with
// (Box2D reports a new contact before it solves the step); stays and exits carry the current one.
// Triggers have no contact manifold: their point is the middle of the overlap of the two boxes.
// Only pairs where some component other than physics may listen are turned into hooks.
//
// Pointer events: the collider under the pointer (any, triggers included) gets down; drag while
// held and moved; up on the pressed object wherever the pointer is; enter and exit when the
// collider under the pointer changes (checked while the pointer is held or moves). The interface
// does not block them.
//
// Queries see the bodies as of the last step or sync (pointer events sync first). A ray with no
// length or direction is a point test; a ray that starts inside a collider reports it at the
// origin with fraction 0.
class PhysicsWorld : public RuntimeSystem,
                     private TransformWatcher,
                     private b2ContactListener,
                     private b2ContactFilter,
                     private b2DestructionListener {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current runtime (or the newest world), null when there is none.
  static PhysicsWorld* current();
  static PhysicsWorld* of(const Runtime& runtime);

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  // Pushes transforms moved since the last step to their bodies now.
  void syncTransforms();
  // Makes the fixtures of colliders added or moved since (the step and every query do this).
  void buildPending();

  // Queries. Masks are bit masks of layers; results include triggers.
  Collider2D* overlapPoint(Vec2 point, int mask = PhysicsLayers::AllLayers);
  Collider2D* overlapCircle(Vec2 center, float radius, int mask = PhysicsLayers::AllLayers);
  // Replaces `out` with every collider overlapping the circle; returns how many.
  int overlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out, int mask = PhysicsLayers::AllLayers);
  Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees, int mask = PhysicsLayers::AllLayers);
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                       int mask = PhysicsLayers::AllLayers);
  // Replaces `out` with the hits sorted by distance, one per collider; returns how many.
  int raycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                 int mask = PhysicsLayers::AllLayers);
  RaycastHit2D linecast(Vec2 from, Vec2 to, int mask = PhysicsLayers::AllLayers);

  // For snapshots and tests.
  int bodyCount() const;  // Box2D bodies, own static bodies of colliders and joint anchors included
  int rigidbodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int fixtureCount() const;
  int jointCount() const;  // Box2D joints built now
  // Pairs of colliders touching now (heard or not).
  int contactCount() const;
  b2World& box2d() { return *world_; }

  // RuntimeSystem.
  void fixedStep(float dt) override;
  void pointerPhase() override;
  void endFrame() override;
  void sceneUnloading(Scene& scene) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;

  // Box2D callbacks: they only count.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}
  // A body's transform moved, or its object's layer or components changed: push it next time.
  void transformChanged(int tag) override;
  void queueBody(int index);

  // Rigidbodies.
  void addBody(Rigidbody2D& rb);
  void createBody(Rigidbody2D& rb);
  // reattach: move its colliders to what holds them now (not from a destructor).
  void removeBody(Rigidbody2D& rb, bool reattach = true);
  void teleport(Rigidbody2D& rb);
  void refreshSlot(Rigidbody2D& rb);
  struct BodySlot;
  void writePose(BodySlot& slot, bool relative);
  // Remembers how the transform's world matrix follows the body's angle (see BodySlot::plane).
  static void capturePlane(BodySlot& slot, const PlanarPose& pp, const Transform& t);
  void follow(Rigidbody2D& rb);
  Rigidbody2D* bodyFor(const Collider2D& c) const;

  // Colliders.
  void addCollider(Collider2D& c);
  // notify: deliver the exits of its contacts now (not from a destructor).
  void removeCollider(Collider2D& c, bool notify = true);
  void attach(Collider2D& c);
  void detach(Collider2D& c);
  // Keeps loose_ in step with the collider's own_ flag.
  void track(Collider2D& c);
  void buildFixtures(Collider2D& c);
  void rebuild(Collider2D& c);
  void computeMap(const Collider2D& c, float map[6]) const;
  void syncCollider(Collider2D& c);
  void syncShape(Collider2D& c);
  void moveHost(Collider2D& c);

  // Joints.
  void addJoint(Joint2D& j);
  void removeJoint(Joint2D& j);
  bool buildJoint(Joint2D& j);
  void destroyJoint(Joint2D& j);
  // Takes out the joints of `rb` whose two ends can no longer move; they come back once one end
  // is dynamic again (Box2D turns a joint between two kinematic bodies into NaN).
  void dropIdleJoints(Rigidbody2D& rb);
  void moveJointAnchor(Joint2D& j);

  // The step.
  void pushTransforms(bool stepping, float dt);
  void afterStep(Rigidbody2D& rb);
  void pullTransforms();
  void dispatch();
  void flushRemovals();
  void deliver(const ContactTracker::Event& e);
  void deliverSide(Collider2D& self, Collider2D& other, const ContactTracker::Event& e, GameObject* route, Vec2 normal,
                   bool enterOrStay);
  bool alive(const GameObject& g) const;
  enum class PointerHook { Down, Drag, Up, Enter, Exit };
  void sendPointer(GameObject& g, PointerHook which, const PointerEvent& ev);

  Runtime* runtime_;
  std::unique_ptr<b2World> world_;
  ContactTracker tracker_;
  QueryCollector query_;
  // What the step loops read for one body, side by side with bodies_ (same index).
  struct BodySlot {
    b2Body* body;
    Transform* tf;
    b2Vec2 pos;  // pose last given to or taken from the transform
    float angle;
    uint32_t stamp;       // transform stamp after the last sync either way
    int layer;            // object layer its own colliders were filtered with
    uint32_t components;  // object component count last seen
    bool isStatic, isKinematic, special;
    bool queued = false;  // in dirtyBodies_
    float turnSign = 1;   // how a turn of the local z angle turns the body (PlanarPose::turnSign)
    float worldZ = 0;     // depth kept for a body under a parent
    // When the transform turns in the plane only (no x/y Euler angles, a parent that keeps right
    // angles and keeps z apart), its world matrix is rotation(body angle) * linear, with linear
    // as measured at the last full look at the transform; z scale and depth stay as they were.
    bool planar = false;
    float linear[2][2] = {{1, 0}, {0, 1}};
    float zScale = 1;
  };
  std::vector<Rigidbody2D*> bodies_;
  std::vector<BodySlot> slots_;
  std::vector<int> dirtyBodies_;  // slots to look at in the next push, each once
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> loose_;    // colliders not on their body's own object
  std::vector<Collider2D*> unbuilt_;  // colliders whose fixtures wait for buildPending()
  std::vector<Joint2D*> joints_;
  std::vector<ContactTracker::Event> events_, removals_;
  std::vector<Collider2D*> scratch_;
  mutable std::vector<std::pair<const Collider2D*, const Collider2D*>> touchingScratch_;
  bool flushing_ = false;
  bool building_ = false;
  uint32_t layersVersion_ = 0;
  const Scene* unloading_ = nullptr;
  Ref<GameObject> hovered_, pressed_;
};

}  // namespace bk
