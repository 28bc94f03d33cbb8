#pragma once
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/services/AdNetwork.hpp"

namespace bk {

// An adapter's hold on its network: reads empty once the object that owns the network is gone,
// so an adapter that outlives it (at shutdown) never calls a dead SDK.
class AdNetworkHandle {
 public:
  void set(AdNetwork* network, const Object* owner) {
    network_ = network;
    life_ = owner ? owner->lifeToken() : std::weak_ptr<const bool>{};
    owned_ = owner != nullptr;
  }
  AdNetwork* get() const { return network_ && (!owned_ || !life_.expired()) ? network_ : nullptr; }
  AdNetwork* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  AdNetwork* network_ = nullptr;
  std::weak_ptr<const bool> life_;
  bool owned_ = false;
};

}  // namespace bk
