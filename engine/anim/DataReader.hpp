#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/Curve.hpp"
#include "engine/core/Color.hpp"

namespace bk {

// Reads one JSON object of an animation file with strict checks. Every problem throws a
// DataReader::Error whose text names the place ("animations.Wave.bones.arm.rotate[2]") and what
// is wrong, so a loader can report one clear message and give up.
class DataReader {
 public:
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // `where` is the path of this object inside the file ("" for the top level).
  DataReader(const nlohmann::json& j, std::string where);

  const nlohmann::json& json() const { return j_; }
  const std::string& where() const { return where_; }
  bool has(std::string_view key) const { return j_.contains(key); }

  float number(std::string_view key, float fallback) const;
  float requiredNumber(std::string_view key) const;
  int integer(std::string_view key, int fallback) const;
  bool boolean(std::string_view key, bool fallback) const;
  std::string string(std::string_view key, std::string_view fallback = {}) const;
  std::string requiredString(std::string_view key) const;
  // "#RRGGBB" or "#RRGGBBAA".
  Color color(std::string_view key, Color fallback) const;
  // Missing or "linear", "stepped", or [x1, y1, x2, y2] with both x in [0, 1].
  Curve curve(std::string_view key) const;
  // Member that must be an object / an array (nullptr when missing and not required).
  const nlohmann::json* object(std::string_view key, bool required = false) const;
  const nlohmann::json* array(std::string_view key, bool required = false) const;
  // Rejects members other than these (names starting with '_' are comments).
  void allowOnly(std::initializer_list<std::string_view> keys) const;

  // Path of a member or an element, for nested readers and messages.
  std::string at(std::string_view key) const;
  std::string at(size_t index) const;

  // Shortest readable form of a number for messages ("0.3", not "0.300000").
  static std::string formatNumber(float v);
  // The asset name with ".json" added when missing, as the caches key it.
  static std::string jsonFileName(std::string_view path);

  [[noreturn]] void fail(const std::string& what) const;
  [[noreturn]] static void failAt(const std::string& where, const std::string& what);
  // Makes sure j is an object before reading it.
  static DataReader objectAt(const nlohmann::json& j, std::string where);

 private:
  const nlohmann::json& j_;
  std::string where_;
};

}  // namespace bk
