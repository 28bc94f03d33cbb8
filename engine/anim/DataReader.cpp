/*
 * Reads typed members out of one JSON object and throws at the first problem, with the member's
 * path in the message. A fallback is used only when the key is missing; a value of the wrong type,
 * null included, is an error. The required variants check presence first and then go through the
 * same typed readers. The reader keeps a reference to the JSON, not a copy, so the parsed document
 * must outlive it.
 */
#include "engine/anim/DataReader.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace bk {

namespace {
// The words carry their article so that they fit straight after "must be ..., not".
const char* typeWord(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}
}  // namespace

std::string DataReader::formatNumber(float v) {
  char buf[32];
  // %g keeps six significant digits, which hides the float's rounding: 0.3f widened to double is
  // about 0.3000000119 and prints as 0.3.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string DataReader::jsonFileName(std::string_view path) {
  std::string s(path);
  // The length test comes first because size() - 5 would wrap around for a shorter name. "Wave"
  // becomes "Wave.json", while "Wave.json" stays as it is.
  if (s.size() < 5 || s.compare(s.size() - 5, 5, ".json") != 0) s += ".json";
  return s;
}

// Does not check that j is an object; objectAt is the entry that does.
DataReader::DataReader(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {}

DataReader DataReader::objectAt(const nlohmann::json& j, std::string where) {
  if (!j.is_object()) failAt(where, std::string("must be an object, not ") + typeWord(j));
  return DataReader(j, std::move(where));
}

std::string DataReader::at(std::string_view key) const {
  // At the top level the key stands alone, without a leading dot; below it, "bones" and "arm" give
  // "bones.arm".
  return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
}

std::string DataReader::at(size_t index) const { return where_ + "[" + std::to_string(index) + "]"; }

void DataReader::failAt(const std::string& where, const std::string& what) {
  throw Error(where.empty() ? what : where + ": " + what);
}

void DataReader::fail(const std::string& what) const { failAt(where_, what); }

float DataReader::number(std::string_view key, float fallback) const {
  auto it = j_.find(key);
  if (it == j_.end()) return fallback;
  if (!it->is_number()) failAt(at(key), std::string("must be a number, not ") + typeWord(*it));
  const double v = it->get<double>();
  // The range is tested on the double, before narrowing: 1e39 is a valid double but beyond a
  // float. Writing the test as a negated <= also rejects NaN, for which every ordered comparison
  // is false.
  if (!(std::fabs(v) <= FLT_MAX)) failAt(at(key), "must be a finite number a float can hold");
  return static_cast<float>(v);
}

float DataReader::requiredNumber(std::string_view key) const {
  if (!has(key)) fail("missing \"" + std::string(key) + "\"");
  // Presence is already established, so the 0 is never returned.
  return number(key, 0);
}

int DataReader::integer(std::string_view key, int fallback) const {
  auto it = j_.find(key);
  if (it == j_.end()) return fallback;
  // The JSON library stores 5 as an integer but 5.0 as floating point, so 5.0 is refused here.
  if (!it->is_number_integer()) failAt(at(key), std::string("must be a whole number, not ") + typeWord(*it));
  // Compared as double because JSON integers may be 64 bits wide: 3000000000 must be caught before
  // get<int>() would change its value.
  if (it->get<double>() < INT_MIN || it->get<double>() > INT_MAX) failAt(at(key), "is beyond the int range");
  return it->get<int>();
}

bool DataReader::boolean(std::string_view key, bool fallback) const {
  auto it = j_.find(key);
  if (it == j_.end()) return fallback;
  if (!it->is_boolean()) failAt(at(key), std::string("must be true or false, not ") + typeWord(*it));
  return it->get<bool>();
}

std::string DataReader::string(std::string_view key, std::string_view fallback) const {
  auto it = j_.find(key);
  if (it == j_.end()) return std::string(fallback);
  if (!it->is_string()) failAt(at(key), std::string("must be a string, not ") + typeWord(*it));
  return it->get<std::string>();
}

std::string DataReader::requiredString(std::string_view key) const {
  if (!has(key)) fail("missing \"" + std::string(key) + "\"");
  std::string s = string(key);
  // An empty string is reported at the member's own path, whereas a missing one is reported at the
  // enclosing object's.
  if (s.empty()) failAt(at(key), "must not be empty");
  return s;
}

Color DataReader::color(std::string_view key, Color fallback) const {
  if (!has(key)) return fallback;
  std::string s = string(key);
  std::optional<Color> c = Color::parseHex(s);
  if (!c) failAt(at(key), "colour \"" + s + "\" is not #RRGGBB or #RRGGBBAA");
  return *c;
}

Curve DataReader::curve(std::string_view key) const {
  auto it = j_.find(key);
  if (it == j_.end()) return Curve::linear();
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "linear") return Curve::linear();
    if (s == "stepped") return Curve::stepped();
    // failAt never returns, so an unknown word cannot reach the array checks below.
    failAt(at(key), "unknown curve \"" + s + "\" (linear, stepped or [x1, y1, x2, y2])");
  }
  if (it->is_array() && it->size() == 4) {
    float p[4];
    for (size_t i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number()) failAt(at(key), "bezier points must be numbers");
      if (!(std::fabs((*it)[i].get<double>()) <= FLT_MAX)) failAt(at(key), "bezier points must be finite");
      p[i] = (*it)[i].get<float>();
    }
    // Only the x values are bounded. That keeps time from running backwards along the curve, so
    // Curve::apply can solve for a single parameter; y may leave [0, 1] to overshoot the next key.
    if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1) failAt(at(key), "bezier x values must lie in [0, 1]");
    return Curve::bezier(p[0], p[1], p[2], p[3]);
  }
  failAt(at(key), "must be \"linear\", \"stepped\" or [x1, y1, x2, y2]");
}

// The result points into the parsed document, so it is good only while that document lives and is
// not changed. The same holds for array().
const nlohmann::json* DataReader::object(std::string_view key, bool required) const {
  auto it = j_.find(key);
  if (it == j_.end()) {
    if (required) fail("missing \"" + std::string(key) + "\"");
    return nullptr;
  }
  if (!it->is_object()) failAt(at(key), std::string("must be an object, not ") + typeWord(*it));
  return &*it;
}

const nlohmann::json* DataReader::array(std::string_view key, bool required) const {
  auto it = j_.find(key);
  if (it == j_.end()) {
    if (required) fail("missing \"" + std::string(key) + "\"");
    return nullptr;
  }
  if (!it->is_array()) failAt(at(key), std::string("must be an array, not ") + typeWord(*it));
  return &*it;
}

void DataReader::allowOnly(std::initializer_list<std::string_view> keys) const {
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    const std::string& k = it.key();
    // An empty name is not taken for a comment; it goes on to the check against the list.
    if (!k.empty() && k[0] == '_') continue;
    bool known = false;
    for (std::string_view a : keys) known = known || a == k;
    if (!known) {
      std::string list;
      for (std::string_view a : keys) list += (list.empty() ? "" : ", ") + std::string(a);
      fail("unknown field \"" + k + "\" (expected " + list + ")");
    }
  }
}

}  // namespace bk
