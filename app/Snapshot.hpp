#pragma once
#include <nlohmann/json.hpp>

namespace bk {

class Runtime;
class KeyValueStore;

// The headless snapshot: scene, frame, time, every store entry, every active object, the pool,
// one member per component class that describes itself, and the registered sections.
class Snapshot {
 public:
  static nlohmann::json build(Runtime& rt, const KeyValueStore* store);
  // Walks a dotted path ("store.CoinGold.value", "objects.3.name"); null when it leads nowhere.
  static const nlohmann::json* find(const nlohmann::json& root, const std::string& path);
  // As JSON text; bytes that are not UTF-8 (a stored string, a script value) become U+FFFD
  // instead of stopping the run.
  static std::string text(const nlohmann::json& value, int indent = -1);
};

}  // namespace bk
