#include "game/data/SceneValues.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsLayers.hpp"

namespace bk {

namespace {

int reportedCount = 0;

std::string show(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool numbers(const nlohmann::json& v, size_t min, size_t max) {
  if (!v.is_array() || v.size() < min || v.size() > max) return false;
  for (const auto& x : v)
    if (!x.is_number()) return false;
  return true;
}

}  // namespace

int SceneValues::reported() { return reportedCount; }

SceneValues::SceneValues(std::string_view path) : file_(path) {
  std::string error;
  const nlohmann::json* j = Resources::tryJson(path, &error);
  if (!j) {
    ++reportedCount;
    std::fprintf(stderr, "%s (built-in values are used)\n", error.c_str());
  } else if (!j->is_object()) {
    ++reportedCount;
    std::fprintf(stderr, "%s: expected an object of template: values (built-in values are used)\n", file_.c_str());
  } else {
    object_ = j;
  }
}

SceneValues::SceneValues(std::string file, std::string prefix, const nlohmann::json* object)
    : file_(std::move(file)), prefix_(std::move(prefix)), object_(object) {}

SceneValues SceneValues::entry(std::string_view key) const {
  std::string prefix = prefix_ + std::string(key) + ".";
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
  ++reportedCount;
  std::fprintf(stderr, "%s: %s%.*s: %s; using %s\n", file_.c_str(), prefix_.c_str(), static_cast<int>(key.size()),
               key.data(), problem.c_str(), fallback.c_str());
}

const nlohmann::json& SceneValues::member(const nlohmann::json& j, std::string_view key) {
  static const nlohmann::json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it != j.end() ? *it : none;
}

float SceneValues::number(std::string_view key, float def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  if (v && v->is_number()) return v->get<float>();
  bad(key, v ? "expected a number" : "missing", show(def));
  return def;
}

int SceneValues::integer(std::string_view key, int def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  if (v && v->is_number_integer()) return v->get<int>();
  bad(key, v ? "expected a whole number" : "missing", std::to_string(def));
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
  if (v && numbers(*v, 2, 2)) return {(*v)[0].get<float>(), (*v)[1].get<float>()};
  bad(key, v ? "expected [x, y]" : "missing", "[" + show(def.x) + ", " + show(def.y) + "]");
  return def;
}

Vec3 SceneValues::vec3(std::string_view key, Vec3 def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  if (v && numbers(*v, 2, 3))
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : def.z};
  bad(key, v ? "expected [x, y] or [x, y, z]" : "missing",
      "[" + show(def.x) + ", " + show(def.y) + ", " + show(def.z) + "]");
  return def;
}

std::string SceneValues::text(std::string_view key, std::string_view def) const {
  if (!object_) return std::string(def);
  const nlohmann::json* v = find(key);
  if (v && v->is_string() && !v->get_ref<const std::string&>().empty()) return v->get<std::string>();
  bad(key, v ? "expected a name" : "missing", "\"" + std::string(def) + "\"");
  return std::string(def);
}

Color SceneValues::colour(std::string_view key, Color def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  std::optional<Color> c = v && v->is_string() ? Color::parseHex(v->get_ref<const std::string&>()) : std::nullopt;
  if (c) return *c;
  bad(key, v ? "expected \"#RRGGBB\" or \"#RRGGBBAA\"" : "missing", "the built-in colour");
  return def;
}

std::vector<std::string> SceneValues::texts(std::string_view key, const std::vector<std::string>& def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  bool ok = v && v->is_array() && !v->empty();
  if (ok)
    for (const auto& x : *v) ok = ok && x.is_string() && !x.get_ref<const std::string&>().empty();
  if (ok) return v->get<std::vector<std::string>>();
  bad(key, v ? "expected a list of non-empty texts" : "missing", "the built-in list");
  return def;
}

int SceneValues::layerMask(std::string_view key, std::initializer_list<std::string_view> def) const {
  const nlohmann::json* v = object_ ? find(key) : nullptr;
  bool ok = v && v->is_array();
  if (ok)
    for (const auto& x : *v) ok = ok && x.is_string();
  if (!ok) {
    if (object_) bad(key, v ? "expected a list of layer names" : "missing", "the built-in layers");
    return PhysicsLayers::mask(def);
  }
  int mask = 0;
  for (const auto& x : *v) {
    const std::string& name = x.get_ref<const std::string&>();
    int id = PhysicsLayers::id(name);
    if (id < 0) bad(key, "unknown layer \"" + name + "\"", "the others");
    else mask |= 1 << id;
  }
  return mask;
}

KeyCurve SceneValues::curve(std::string_view key, const KeyCurve& def) const {
  if (!object_) return def;
  const nlohmann::json* v = find(key);
  KeyCurve out;
  std::string error;
  if (v && KeyCurve::fromJson(*v, out, &error)) return out;
  bad(key, v ? error : "missing", "the built-in curve");
  return def;
}

}  // namespace bk
