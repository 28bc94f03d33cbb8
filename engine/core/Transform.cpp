/*
 * Keeps a tree of poses stored as local position, angles and scale, and derives world values from
 * them on demand. Setters write the local values and then call markDirty(), which invalidates the
 * whole subtree; the next read rebuilds the matrix through the parents. World-space setters
 * convert to local values first, using the parent's cached inverse or its rotation.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"

namespace bk {

const Affine& Transform::world() const {
  if (dirty_) {
    Affine local = Affine::trs(localPosition_, localEuler_, localScale_);
    world_ = parent_ ? parent_->world() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::markChildrenDirty() {
  // Walks children that are already dirty too: each change must raise their stamps and reach their
  // watchers.
  for (Transform* c : children_) c->markDirty();
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
  if (inverseDirty_) {
    const Affine& w = world();
    const Affine id;
    // The exact comparison lets children of an untransformed parent get the point back unchanged,
    // with no inverse computed.
    inverseIsIdentity_ = std::equal(&w.m[0][0], &w.m[0][0] + 9, &id.m[0][0]) && w.t.x == 0 && w.t.y == 0 && w.t.z == 0;
    if (!inverseIsIdentity_) inverse_ = w.inverse();
    inverseDirty_ = false;
  }
  return inverseIsIdentity_ ? worldPoint : inverse_.apply(worldPoint);
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

// One markDirty() serves both values, so a watcher is told once, after both are written.
void Transform::setLocalPose(Vec3 p, Vec3 e) {
  localPosition_ = p;
  localEuler_ = e;
  markDirty();
}

void Transform::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  markDirty();
}

Vec3 Transform::eulerAngles() const { return world().eulerAngles(); }

void Transform::setEulerAngles(Vec3 e) {
  if (!parent_) {
    localEuler_ = e;
  } else {
    // local rotation = inverse(parent rotation) * wanted rotation
    Affine pr = Affine::rotation(parent_->eulerAngles());
    Affine inv = pr.inverse();
    inv.t = {};
    // With the parent at 30 degrees about z and 90 wanted, the local angle becomes 60.
    localEuler_ = (inv * Affine::rotation(e)).eulerAngles();
  }
  markDirty();
}

void Transform::setRight(Vec3 dir) {
  // A dir shorter than 1e-5 in the xy plane gives no usable angle, so the rotation is kept.
  if (dir.xy().sqrLength() < 1e-10f) return;
  Vec3 e = eulerAngles();
  e.z = Mathf::atan2Deg(dir.y, dir.x);
  setEulerAngles({0, 0, e.z});
}

void Transform::setUp(Vec3 dir) {
  if (dir.xy().sqrLength() < 1e-10f) return;
  // The y axis is 90 degrees ahead of x: dir (1, 0) gives 0 - 90 = -90.
  setEulerAngles({0, 0, Mathf::atan2Deg(dir.y, dir.x) - 90.f});
}

void Transform::rotate(Vec3 d) {
  localEuler_ = localEuler_ + d;
  markDirty();
}

void Transform::translate(Vec3 d, bool selfSpace) {
  if (selfSpace) {
    // Uses the rotation without the scale, so d keeps its length in world units.
    Vec3 worldDelta = Affine::rotation(eulerAngles()).applyVector(d);
    setPosition(position() + worldDelta);
  } else {
    setPosition(position() + d);
  }
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(this)) return;  // would make a cycle
  // A copy, taken like wasActive before the link changes; afterwards the old state could no longer
  // be computed.
  Affine oldWorld = world();
  bool wasActive = owner_->activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Affine local = parent_ ? parent_->world().inverse() * oldWorld : oldWorld;
    localPosition_ = local.t;
    localEuler_ = local.eulerAngles();
    Vec3 s = local.lossyScale();
    // Keep the sign of a mirrored scale the caller set on this object.
    localScale_ = {std::copysign(s.x, localScale_.x), std::copysign(s.y, localScale_.y),
                   std::copysign(s.z, localScale_.z)};
  }
  markDirty();
  owner_->onParentChanged(wasActive);
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_->rootIndex();
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // The range is that of the list without this child: moving A to 2 in A B C D gives B C A D, and
  // 9 would put it last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace bk
