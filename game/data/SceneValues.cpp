/*
 * Reads typed values from a JSON object and falls back to the caller's default when a value is
 * missing or malformed. The readers share one pattern: look up with find, check type and range,
 * and on failure call bad, which counts the problem and prints it once. entry and list make
 * readers for nested objects, carrying a prefix so that messages show the full path. A reader
 * without an object returns defaults without further reports, because the problem that left it
 * empty was already reported. The JSON is borrowed, not copied.
 */
#include "game/data/SceneValues.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsLayers.hpp"

namespace bk {

namespace {

// Counts every reported problem, repeats included, whereas sayOnce prints identical lines only
// once, so the count can exceed the lines on stderr.
int reportedCount = 0;

// Says `line` on stderr unless it was said before in this run.
void sayOnce(const std::string& line) {
  static std::set<std::string, std::less<>> said;
  if (said.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

std::string show(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A number a float holds (JSON numbers are doubles, and 1e300 is no float).
bool isFloat(const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX; }

// Both size limits are inclusive, and a single element that does not fit a float rejects the whole
// array.
bool numbers(const nlohmann::json& v, size_t min, size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max) return false;
  for (const auto& x : v)
    if (!isFloat(x)) return false;
  return true;
}

float floatOf(const nlohmann::json& v) { return static_cast<float>(v.get<double>()); }

}  // namespace

int SceneValues::reported() { return reportedCount; }

SceneValues::SceneValues(std::string_view path) : file_(path) {
  std::string error;
  const nlohmann::json* j = Resources::tryJson(path, &error);
  if (!j) {
    ++reportedCount;
    sayOnce(error + " (built-in values are used)");
  } else {
    *this = SceneValues(path, *j);
  }
}

SceneValues::SceneValues(std::string_view file, const nlohmann::json& document) : file_(file) {
  if (document.is_object()) {
    // Only a pointer is kept, so the document must outlive this reader and those made from it by
    // entry, list and optional.
    object_ = &document;
    return;
  }
  ++reportedCount;
  sayOnce(file_ + ": expected an object of name: values (built-in values are used)");
}

bool SceneValues::has(std::string_view key) const { return find(key) != nullptr; }

// Returns a copy that keeps quiet about missing keys; wrong types and ranges are still reported.
// Readers that entry and list create do not take the setting over from their parent.
SceneValues SceneValues::optional() const {
  SceneValues quiet = *this;
  quiet.quietWhenMissing_ = true;
  return quiet;
}

std::vector<std::string> SceneValues::keys() const {
  std::vector<std::string> out;
  if (!object_) return out;
  // Names starting with an underscore are left out, though they can still be read by key. An empty
  // name is kept.
  for (auto it = object_->begin(); it != object_->end(); ++it)
    if (it.key().empty() || it.key()[0] != '_') out.push_back(it.key());
  return out;
}

std::vector<SceneValues> SceneValues::list(std::string_view key) const {
  std::vector<SceneValues> out;
  if (!object_) return out;
  const nlohmann::json* v = find(key);
  if (!v || !v->is_array()) {
    bad(key, v ? "expected a list of objects" : "missing", "none");
    return out;
  }
  out.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
    const nlohmann::json& element = (*v)[i];
    if (!element.is_object()) bad(name, "expected an object", "an empty entry");
    // A bad element still yields a reader, one that gives defaults, so positions in the result
    // match those in the file. Element 1 of "points" gets the prefix "points[1]." for its
    // messages.
    out.push_back(SceneValues(file_, prefix_ + name + ".", element.is_object() ? &element : nullptr));
  }
  return out;
}

SceneValues::SceneValues(std::string file, std::string prefix, const nlohmann::json* object)
    : file_(std::move(file)), prefix_(std::move(prefix)), object_(object) {}

SceneValues SceneValues::entry(std::string_view key) const {
  std::string prefix = prefix_ + std::string(key) + ".";
  // The parent had no object and its problem was already reported, so the child is made empty
  // without another message.
  if (!object_) return SceneValues(file_, prefix, nullptr);
  const nlohmann::json* v = find(key);
  if (!v) {
    bad(key, "missing", "built-in values");
    return SceneValues(file_, prefix, nullptr);
  }
  if (!v->is_object()) {
    bad(key, "expected an object", "built-in values");
    return SceneValues(file_, prefix, nullptr);
  }
  return SceneValues(file_, prefix, v);
}

const nlohmann::json* SceneValues::find(std::string_view key) const {
  if (!object_) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

void SceneValues::bad(std::string_view key, const std::string& problem, const std::string& fallback) const {
  // The match is on the text itself, so readers must pass exactly "missing" for an absent key or
  // optional stops muting it.
  if (quietWhenMissing_ && problem == "missing") return;
  ++reportedCount;
  sayOnce(file_ + ": " + prefix_ + std::string(key) + ": " + problem + "; using " + fallback);
}

const nlohmann::json& SceneValues::member(const nlohmann::json& j, std::string_view key) {
  // A static null value, so the returned reference stays valid after the call when the key is
  // absent or j is not an object.
  static const nlohmann::json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it != j.end() ? *it : none;
}

float SceneValues::number(std::string_view key, float def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  if (v && isFloat(*v)) return floatOf(*v);
  bad(key, !v ? "missing" : v->is_number() ? "out of range" : "expected a number", show(def));
  return def;
}

int SceneValues::integer(std::string_view key, int def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  // Unsigned values are tested first and as 64 bits, because the library also calls them integers
  // and a very large one would turn negative if read as signed. 3000000000 is thus out of range,
  // and 2.0, stored as a float, is not a whole number.
  if (v && v->is_number_unsigned() && v->get<std::uint64_t>() <= std::uint64_t{INT_MAX}) return v->get<int>();
  if (v && v->is_number_integer() && !v->is_number_unsigned() && v->get<std::int64_t>() >= INT_MIN &&
      v->get<std::int64_t>() <= INT_MAX)
    return v->get<int>();
  bad(key, !v ? "missing" : v->is_number_integer() ? "out of range" : "expected a whole number", std::to_string(def));
  return def;
}

bool SceneValues::flag(std::string_view key, bool def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  bad(key, v ? "expected true or false" : "missing", def ? "true" : "false");
  return def;
}

Vec2 SceneValues::vec2(std::string_view key, Vec2 def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  if (v && numbers(*v, 2, 2)) return {floatOf((*v)[0]), floatOf((*v)[1])};
  bad(key, v ? "expected [x, y]" : "missing", "[" + show(def.x) + ", " + show(def.y) + "]");
  return def;
}

Vec3 SceneValues::vec3(std::string_view key, Vec3 def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  // Two numbers are enough; z then comes from the default, so [1, 2] with a default z of 5 gives
  // (1, 2, 5).
  if (v && numbers(*v, 2, 3)) return {floatOf((*v)[0]), floatOf((*v)[1]), v->size() == 3 ? floatOf((*v)[2]) : def.z};
  bad(key, v ? "expected [x, y] or [x, y, z]" : "missing",
      "[" + show(def.x) + ", " + show(def.y) + ", " + show(def.z) + "]");
  return def;
}

std::string SceneValues::text(std::string_view key, std::string_view def) const {
  if (!object_) return std::string(def);
  const nlohmann::json* v = find(key);
  // An empty string counts as malformed and gives the default.
  if (v && v->is_string() && !v->get_ref<const std::string&>().empty()) return v->get<std::string>();
  bad(key, v ? "expected a name" : "missing", "\"" + std::string(def) + "\"");
  return std::string(def);
}

Color SceneValues::colour(std::string_view key, Color def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  // A value that is not a string and a string that fails to parse both end up as no colour, so
  // they share one message.
  std::optional<Color> c = v && v->is_string() ? Color::parseHex(v->get_ref<const std::string&>()) : std::nullopt;
  if (c) return *c;
  bad(key, v ? "expected \"#RRGGBB\" or \"#RRGGBBAA\"" : "missing", "the built-in colour");
  return def;
}

std::vector<std::string> SceneValues::texts(std::string_view key, const std::vector<std::string>& def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  // An empty list is refused, and one empty or non-text item rejects the whole list; good items
  // are not mixed with the defaults.
  bool ok = v && v->is_array() && !v->empty();
  if (ok)
    for (const auto& x : *v) ok = ok && x.is_string() && !x.get_ref<const std::string&>().empty();
  if (ok) return v->get<std::vector<std::string>>();
  bad(key, v ? "expected a list of non-empty texts" : "missing", "the built-in list");
  return def;
}

int SceneValues::layerMask(std::string_view key, std::initializer_list<std::string_view> def) const {
  // Unlike the other readers this one does not return early without an object, because the default
  // names must still be turned into a mask.
  const nlohmann::json* v = object_ ? find(key) : nullptr;
  bool ok = v && v->is_array();
  if (ok)
    for (const auto& x : *v) ok = ok && x.is_string();
  if (!ok) {
    if (object_) bad(key, v ? "expected a list of layer names" : "missing", "the built-in layers");
    return PhysicsLayers::mask(def);
  }
  // One bit per layer number: layers 0 and 8 give 257. An empty list is accepted and gives 0, a
  // mask that matches no layer.
  int mask = 0;
  for (const auto& x : *v) {
    const std::string& name = x.get_ref<const std::string&>();
    int id = PhysicsLayers::id(name);
    // An unknown name is reported and skipped while the rest still count, so the result can be
    // narrower than the list, or 0 if no name is known.
    if (id < 0) bad(key, "unknown layer \"" + name + "\"", "the others");
    else mask |= 1 << id;
  }
  return mask;
}

KeyCurve SceneValues::curve(std::string_view key, const KeyCurve& def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  // Parsed into a separate curve, so a parse that fails halfway cannot leak into the result.
  KeyCurve out;
  std::string error;
  if (v && KeyCurve::fromJson(*v, out, &error)) return out;
  bad(key, v ? error : "missing", "the built-in curve");
  return def;
}

}  // namespace bk
