#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.hpp"

namespace bk {

// One replaceable callback, for hooks one component publishes and others call (the damage entry,
// the health bar's fill). Set with its owner, it forgets the callback once the owner is destroyed:
// calling it then does nothing, so no other class ever has to clear it.
template <class... Args>
class Slot {
 public:
  using Callback = std::function<void(Args...)>;

  void set(const Object* owner, Callback fn) {
    owner_ = owner;
    life_ = owner ? owner->lifeToken() : std::weak_ptr<const bool>{};
    fn_ = std::move(fn);
  }
  // Owned by nobody: stays until replaced or reset.
  void set(Callback fn) { set(nullptr, std::move(fn)); }
  void reset() { set(nullptr, nullptr); }
  // Resets only when `owner` is the one that set it (a newer owner keeps its callback).
  void release(const Object* owner) {
    if (owner && owner_ == owner) reset();
  }

  explicit operator bool() const { return fn_ && (!owner_ || !life_.expired()); }
  // Does nothing when unset or when its owner is gone.
  void operator()(Args... args) const {
    if (!*this) return;
    Callback fn = fn_;  // the handler may replace the slot
    fn(args...);
  }
  void fire(Args... args) const { (*this)(args...); }

 private:
  const Object* owner_ = nullptr;
  std::weak_ptr<const bool> life_;
  Callback fn_;
};

}  // namespace bk
