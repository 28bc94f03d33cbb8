#pragma once
// A memory store that is the current one for as long as it lives; the one before comes back after.
// Declare it before the runtime, so components still find it while the runtime shuts down.
#include "engine/store/KeyValueStore.hpp"

namespace bk::test {

class ScopedStore : public KeyValueStore {
 public:
  ScopedStore() : previous_(KeyValueStore::current()) { KeyValueStore::current() = this; }
  ~ScopedStore() { KeyValueStore::current() = previous_; }
  ScopedStore(const ScopedStore&) = delete;
  ScopedStore& operator=(const ScopedStore&) = delete;

 private:
  KeyValueStore* previous_;
};

}  // namespace bk::test
