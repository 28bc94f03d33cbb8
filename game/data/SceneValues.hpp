#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vec2.hpp"

namespace bk {

// A family's tuned values (assets/scene/<family>.json): an object of sections, each an object of
// values. A missing file, section or key takes the default silently (the defaults are the tuned
// values); a value of the wrong type takes it with one line on stderr naming file, section and key.
class SceneValues {
 public:
  // Reads `path` ("scene/food.json"); a missing or malformed file is reported once and reads empty.
  static SceneValues Load(std::string_view path);
  // The same from parsed values; `source` names them in messages.
  SceneValues(nlohmann::json values, std::string source);

  // One section; an absent one reads as empty (every key then takes its default).
  SceneValues section(std::string_view name) const;
  bool has(std::string_view key) const;
  float number(std::string_view key, float def) const;
  int integer(std::string_view key, int def) const;
  bool flag(std::string_view key, bool def) const;
  std::string text(std::string_view key, std::string def) const;
  std::vector<std::string> texts(std::string_view key, std::vector<std::string> def) const;
  Vec2 pair(std::string_view key, Vec2 def) const;
  const std::string& source() const { return source_; }

 private:
  const nlohmann::json* find(std::string_view key) const;
  void bad(std::string_view key, const char* expected) const;

  nlohmann::json values_;
  std::string source_;
};

}  // namespace bk
