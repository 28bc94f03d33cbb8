#pragma once
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.hpp"

namespace bk {

// The services read and write their few store entries straight (no SaveData getters: these keys
// belong to the services alone). Without a store reads give the default and writes are dropped.
struct ServiceStore {
  static int getInt(std::string_view key, int def = 0) {
    const KeyValueStore* s = KeyValueStore::current();
    return s ? s->getInt(key, def) : def;
  }
  static void setInt(std::string_view key, int v) {
    if (KeyValueStore* s = KeyValueStore::current()) s->setInt(key, v);
  }
  static std::string getString(std::string_view key, std::string_view def = {}) {
    const KeyValueStore* s = KeyValueStore::current();
    return s ? s->getString(key, def) : std::string(def);
  }
  static void setString(std::string_view key, std::string_view v) {
    if (KeyValueStore* s = KeyValueStore::current()) s->setString(key, v);
  }
  static void save() {
    if (KeyValueStore* s = KeyValueStore::current()) s->save();
  }
};

}  // namespace bk
