#pragma once
#include "engine/core/Component.hpp"

namespace bk {

// Mirrors the remote ad settings into the store. Until the remote-configuration service is wired
// in there is nothing to mirror: the store keeps its values (or the readers' defaults).
class FireBaseRemoteConfig : public Component {
 public:
  // Copies the active remote values into the store.
  void RefreshProperties();
  int refreshCount() const { return refreshCount_; }

  const char* typeName() const override { return "FireBaseRemoteConfig"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  int refreshCount_ = 0;
};

}  // namespace bk
