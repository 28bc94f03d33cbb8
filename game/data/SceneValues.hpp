#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class KeyCurve;

// The values a designer tunes for one family of weapons (assets/scene/<family>.json), read one
// template entry at a time. Every read names its default: a missing or mistyped value is
// reported on one line naming the file and the key, and the default is used, so play goes on.
class SceneValues {
 public:
  // Nothing to read: every read gives its default, and nothing is reported.
  SceneValues() = default;
  // Reads the whole file; a missing or malformed file is reported once and every read defaults.
  explicit SceneValues(std::string_view path);
  // Reads a document already in hand; `file` names it in messages.
  SceneValues(std::string_view file, const nlohmann::json& document);

  // False when there is nothing to read (a missing or malformed file or entry): reads default.
  bool valid() const { return object_ != nullptr; }
  // Whether `key` is there at all, for values a file may leave out.
  bool has(std::string_view key) const;
  // The same values, read where a file may leave a key out: a missing key gives its default
  // without a word (one that is there and wrong is still reported).
  SceneValues optional() const;
  // The names of the entries, in name order; names starting with '_' are comments and left out.
  std::vector<std::string> keys() const;
  // The objects of the list under `key`, each named "key[i]." in messages. An element that is not
  // an object is reported and comes back empty (not valid()); a missing or non-list `key` is
  // reported and gives no elements.
  std::vector<SceneValues> list(std::string_view key) const;

  // j[key] when j is an object holding it, else null: chained lookups of raw scene JSON
  // (member(member(v, "camera"), "z")) never throw.
  static const nlohmann::json& member(const nlohmann::json& j, std::string_view key);

  // The object under `key` (a template's entry); a missing or non-object entry is reported and
  // reads from it give their defaults.
  SceneValues entry(std::string_view key) const;

  float number(std::string_view key, float def) const;
  int integer(std::string_view key, int def) const;
  bool flag(std::string_view key, bool def) const;
  // [x, y], or [x, y, z] for vec3 (z defaults to `def.z` when two are given).
  Vec2 vec2(std::string_view key, Vec2 def) const;
  Vec3 vec3(std::string_view key, Vec3 def) const;
  // A non-empty name (a template, a sprite, an animation file, a clip), and a non-empty list of them.
  std::string text(std::string_view key, std::string_view def) const;
  std::vector<std::string> texts(std::string_view key, const std::vector<std::string>& def) const;
  // "#RRGGBB" or "#RRGGBBAA".
  Color colour(std::string_view key, Color def) const;
  // A list of physics layer names as a query mask; an unknown name is reported and left out.
  int layerMask(std::string_view key, std::initializer_list<std::string_view> def) const;
  // Keys [[time, value], ...] as KeyCurve reads them; `def` when missing or malformed.
  KeyCurve curve(std::string_view key, const KeyCurve& def) const;

  // How many values were reported bad since the start (for tests). A line already printed is not
  // printed again, so a value read at every spawn says so once.
  static int reported();

 private:
  SceneValues(std::string file, std::string prefix, const nlohmann::json* object);
  const nlohmann::json* find(std::string_view key) const;
  void bad(std::string_view key, const std::string& problem, const std::string& fallback) const;

  std::string file_;
  std::string prefix_;  // "Template." for an entry
  const nlohmann::json* object_ = nullptr;
  bool quietWhenMissing_ = false;
};

}  // namespace bk
