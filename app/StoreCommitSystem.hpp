#pragma once
#include "engine/core/RuntimeSystem.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace bk {

// Commits the saved progress at the end of every frame in which something changed.
class StoreCommitSystem : public RuntimeSystem {
 public:
  explicit StoreCommitSystem(KeyValueStore& store) : store_(store) {}
  void endFrame() override { store_.commitIfDirty(); }

 private:
  KeyValueStore& store_;
};

}  // namespace bk
