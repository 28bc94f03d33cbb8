#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace bk {

// The game's one table of layer names (assets/scene/layers.json): physics layer numbers by name,
// pairs of layers that never collide, and the sorting layers from back to front. The templates,
// the character and the weapons' masks all go by these names.
class LayerSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/layers.json";

  // Reads and applies the table; on a missing or malformed file reports one line and returns
  // false, leaving the layers as they were.
  static bool apply(std::string_view path = DefaultPath);
  // Applies an already-parsed table; `source` names it in messages. Nothing is applied when it
  // is malformed (the reason goes to *error).
  static bool applyJson(const nlohmann::json& table, std::string_view source, std::string* error);
  // True when an applied table declared this sorting layer ("Default" always is).
  static bool hasSortingLayer(std::string_view name);
};

}  // namespace bk
