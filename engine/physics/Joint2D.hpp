#pragma once
#include <box2d/b2_math.h>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec2.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace bk {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to the
// connected body or, when there is none, to a point in the world: `connectedAnchor` is then a
// world position that may move every frame (dragging a part by a spring). Box2D joints have no
// enable flag, so disabling destroys the Box2D joint and enabling builds it again; auto-configured
// anchors and lengths are measured anew on every enable. A joint whose connected body is out of
// the world (inactive, disabled, destroyed) waits without a Box2D joint until the body is back.
class Joint2D : public Component {
 public:
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  // In the object's own space.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor);
  // In the connected body's object space, or world space without a connected body. Setting it
  // turns auto-configuration off.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);
  // Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return collide_; }
  void setEnableCollision(bool on);

  Rigidbody2D* attachedRigidbody() const { return own_; }
  // The Box2D joint while built, else null.
  b2Joint* joint() const { return joint_; }
  // Force the joint applied in the last step (world units, newtons).
  Vec2 reactionForce() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~Joint2D() override;

 protected:
  // autoAnchor: whether the connected anchor is measured by default (hinges and welds); the
  // others hang on the connected body's origin, or the world origin, until told otherwise.
  explicit Joint2D(bool autoAnchor) : autoAnchor_(autoAnchor) {}

  struct Ends {
    b2Body* own;         // the body of this object
    b2Body* other;       // the connected body, or a static body at the world anchor
    b2Vec2 ownAnchor;    // world
    b2Vec2 otherAnchor;  // world
    bool configure;      // first build since enable: measure auto-configured values now
  };
  // Creates the Box2D joint between the two ends.
  virtual b2Joint* build(b2World& world, const Ends& ends) = 0;
  // Rebuilds the Box2D joint now (after a value that Box2D cannot change in place).
  void rebuild();
  bool built() const { return joint_ != nullptr; }

 private:
  friend class PhysicsWorld;

  Ref<Rigidbody2D> connected_;
  bool hasConnected_ = false;
  Vec2 anchor_, connectedAnchor_;
  bool autoAnchor_;
  bool collide_ = false;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* own_ = nullptr;
  b2Joint* joint_ = nullptr;
  b2Body* anchorBody_ = nullptr;  // world end when there is no connected body
  bool configured_ = false;
  int index_ = -1;
};

}  // namespace bk
