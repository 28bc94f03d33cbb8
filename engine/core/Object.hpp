#pragma once
#include <memory>

namespace bk {

// Base of everything a weak reference can point at. The life token dies with the object, so a
// Ref<T> reads empty once its target has been destroyed.
class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  std::weak_ptr<const bool> lifeToken() const { return life_; }

 protected:
  // Called when the object is destroyed, before the memory goes: every Ref to it reads empty.
  void killLifeToken() { life_.reset(); }

 private:
  std::shared_ptr<bool> life_;
};

}  // namespace bk
