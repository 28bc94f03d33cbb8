#pragma once
#include "engine/core/Ref.hpp"

namespace bk {

// The one instance of a scene controller, as the rest of the scene reaches it (`MainGame::Ins`).
// The controller publishes itself when it wakes (`Ins = this;`); the slot reads empty once that
// instance is destroyed, so nobody nulls it by hand and a stale pointer cannot outlive its scene.
// A second instance that wakes later takes the slot over.
template <class T>
class Instance {
 public:
  Instance& operator=(T* p) {
    ref_ = Ref<T>(p);
    return *this;
  }
  T* get() const { return ref_.get(); }
  operator T*() const { return ref_.get(); }
  T* operator->() const { return ref_.get(); }
  T& operator*() const { return *ref_.get(); }
  bool operator==(T* p) const { return ref_.get() == p; }
  // Empties the slot only when `p` holds it.
  void release(const T* p) {
    if (p && ref_.get() == p) ref_.reset();
  }

 private:
  Ref<T> ref_;
};

}  // namespace bk
