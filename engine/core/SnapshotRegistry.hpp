#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bk {

// Named sections of the headless snapshot that are not one component's state (saved progress,
// recorded sounds, pool counts...). Components describe themselves through Component::snapshot.
class SnapshotRegistry {
 public:
  using Writer = std::function<void(nlohmann::json& out)>;
  // Replaces a section of the same name.
  static void set(std::string name, Writer writer);
  static void remove(std::string_view name);
  static void writeAll(nlohmann::json& root);
};

}  // namespace bk
