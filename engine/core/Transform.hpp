#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Affine.hpp"
#include "engine/core/TransformWatcher.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class GameObject;

// Position, Euler rotation (degrees; z, then x, then y) and scale of a game object relative to its
// parent, with ordered children. World values are derived and cached until something above changes.
class alignas(64) Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalEulerAngles(Vec3 e);
  void setLocalScale(Vec3 s);
  void setLocalPose(Vec3 p, Vec3 e);
  // For a system that already has the new world pose (physics after a step): sets the local pose
  // and takes `world` as the world matrix instead of rebuilding it with sines and cosines. The
  // caller vouches that `world` is what the local pose gives. This transform's watcher is not told
  // (it made the change); watchers below it are.
  void setLocalPoseWithWorld(Vec3 p, Vec3 e, const Affine& world) {
    localPosition_ = p;
    localEuler_ = e;
    markDirty(false);
    world_ = world;
    dirty_ = false;
  }

  Vec3 position() const { return world().t; }
  void setPosition(Vec3 p);
  // World Euler angles, each in [0, 360).
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 e);
  Vec3 lossyScale() const { return world().lossyScale(); }

  // Unit axes in world space.
  Vec3 right() const { return world().column(0).normalized(); }
  Vec3 up() const { return world().column(1).normalized(); }
  Vec3 forward() const { return world().column(2).normalized(); }
  // Turns about z only so that the local x (or y) axis points along dir in the xy plane.
  void setRight(Vec3 dir);
  void setUp(Vec3 dir);

  // Adds Euler degrees to the local rotation.
  void rotate(Vec3 eulerDelta);
  // Moves along the object's own axes (selfSpace) or the world's.
  void translate(Vec3 delta, bool selfSpace = true);

  Vec3 transformPoint(Vec3 local) const { return world().apply(local); }
  // The inverse is kept until the pose changes: many children read it in one step.
  Vec3 inverseTransformPoint(Vec3 worldPoint) const;
  Vec3 transformDirection(Vec3 v) const { return world().applyVector(v); }

  const Affine& localToWorld() const { return world(); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as reparenting stuck projectiles and effects needs.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for n children, so a node that collects many (a body part's marks and fires) takes them
  // without growing its list mid-game.
  void reserveChildren(int n) { children_.reserve(static_cast<size_t>(n > 0 ? n : 0)); }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(const Transform* ancestor) const;
  Transform* root();

  // Bumped on every change of this transform's world pose (also through an ancestor), so systems
  // such as physics can tell a script's move from their own write.
  uint32_t changeStamp() const { return stamp_; }
  // One watcher per transform (null to stop); told of pose changes of this transform and of its
  // ancestors, and of notifyWatcher() calls.
  void setWatcher(TransformWatcher* watcher, int tag) {
    watcher_ = watcher;
    watchTag_ = tag;
  }
  TransformWatcher* watcher() const { return watcher_; }
  // The object's layer or components changed.
  void notifyWatcher() {
    if (watcher_) watcher_->transformChanged(watchTag_);
  }

 private:
  const Affine& world() const;
  void markDirty(bool notifySelf = true) {
    ++stamp_;
    dirty_ = true;
    inverseDirty_ = true;
    if (watcher_ && notifySelf) watcher_->transformChanged(watchTag_);
    if (!children_.empty()) markChildrenDirty();
  }
  void markChildrenDirty();
  void detachFromParent();

  // What every frame reads (the world pose and whether it is current) fills the first cache line;
  // what a physics step writes for a moving body, the second.
  mutable Affine world_;
  uint32_t stamp_ = 1;
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool inverseIsIdentity_ = false;
  int watchTag_ = -1;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformWatcher* watcher_ = nullptr;
  GameObject* owner_;
  Vec3 localScale_{1, 1, 1};
  mutable Affine inverse_;
};

}  // namespace bk
