#pragma once

namespace bk {

// Told when a watched transform changes in a way a system mirroring it elsewhere must see: its
// world pose (also through an ancestor), or its object's layer or components. Physics keeps its
// list of bodies to push from these instead of polling every body each step.
class TransformWatcher {
 public:
  // `tag` is what the watcher gave Transform::setWatcher.
  virtual void transformChanged(int tag) = 0;

 protected:
  ~TransformWatcher() = default;
};

}  // namespace bk
