#include "game/data/SceneValues.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/anim/KeyCurve.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/PhysicsLayers.hpp"

namespace bk {

namespace {

int reportedCount = 0;

std::string show(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

bool finiteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<float>()); }

}  // namespace

SceneValues::SceneValues(std::string_view path) : file_(path) {
  std::string error;
  object_ = Resources::tryJson(path, &error);
  if (!object_) {
    ++reportedCount;
    std::fprintf(stderr, "%s (built-in values used)\n", error.c_str());
  } else if (!object_->is_object()) {
    ++reportedCount;
    std::fprintf(stderr, "%s: expected an object of template: values (built-in values used)\n", file_.c_str());
    object_ = nullptr;
  }
}

SceneValues::SceneValues(std::string file, std::string prefix, const nlohmann::json* object)
    : file_(std::move(file)), prefix_(std::move(prefix)), object_(object) {}

SceneValues SceneValues::entry(std::string_view key) const {
  std::string prefix = prefix_ + std::string(key) + ".";
  const nlohmann::json* j = find(key);
  if (object_ && !j) {
    bad(key, "missing", "built-in values");
  } else if (j && !j->is_object()) {
    bad(key, "expected an object of values", "built-in values");
    j = nullptr;
  }
  return SceneValues(file_, std::move(prefix), j);
}

const nlohmann::json* SceneValues::find(std::string_view key) const {
  if (!object_) return nullptr;
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

void SceneValues::bad(std::string_view key, const std::string& problem, const std::string& fallback) const {
  ++reportedCount;
  std::fprintf(stderr, "%s: key \"%s%.*s\": %s (using %s)\n", file_.c_str(), prefix_.c_str(),
               static_cast<int>(key.size()), key.data(), problem.c_str(), fallback.c_str());
}

float SceneValues::number(std::string_view key, float def) const {
  const nlohmann::json* v = find(key);
  if (!v) {
    if (object_) bad(key, "missing", show(def));
    return def;
  }
  if (!finiteNumber(*v)) {
    bad(key, "expected a number", show(def));
    return def;
  }
  return v->get<float>();
}

int SceneValues::integer(std::string_view key, int def) const {
  const nlohmann::json* v = find(key);
  if (!v) {
    if (object_) bad(key, "missing", std::to_string(def));
    return def;
  }
  if (!v->is_number_integer()) {
    bad(key, "expected a whole number", std::to_string(def));
    return def;
  }
  return v->get<int>();
}

bool SceneValues::flag(std::string_view key, bool def) const {
  const nlohmann::json* v = find(key);
  if (!v) {
    if (object_) bad(key, "missing", def ? "true" : "false");
    return def;
  }
  if (!v->is_boolean()) {
    bad(key, "expected true or false", def ? "true" : "false");
    return def;
  }
  return v->get<bool>();
}

std::string SceneValues::text(std::string_view key, std::string_view def) const {
  const nlohmann::json* v = find(key);
  std::string fallback = "\"" + std::string(def) + "\"";
  if (!v) {
    if (object_) bad(key, "missing", fallback);
    return std::string(def);
  }
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    bad(key, "expected a non-empty text", fallback);
    return std::string(def);
  }
  return v->get<std::string>();
}

std::vector<std::string> SceneValues::texts(std::string_view key, std::initializer_list<std::string_view> def) const {
  std::vector<std::string> out;
  const nlohmann::json* v = find(key);
  bool ok = v && v->is_array();
  if (ok)
    for (const nlohmann::json& t : *v) ok = ok && t.is_string() && !t.get_ref<const std::string&>().empty();
  if (ok) {
    for (const nlohmann::json& t : *v) out.push_back(t.get<std::string>());
    return out;
  }
  if (object_) bad(key, v ? "expected a list of non-empty texts" : "missing", "the built-in list");
  for (std::string_view d : def) out.emplace_back(d);
  return out;
}

Vec2 SceneValues::vec2(std::string_view key, Vec2 def) const {
  Vec3 v = vec3(key, {def.x, def.y, 0});
  return {v.x, v.y};
}

Vec3 SceneValues::vec3(std::string_view key, Vec3 def) const {
  const nlohmann::json* v = find(key);
  std::string fallback = "[" + show(def.x) + ", " + show(def.y) + "]";
  if (!v) {
    if (object_) bad(key, "missing", fallback);
    return def;
  }
  if (!v->is_array() || v->size() < 2 || v->size() > 3 || !finiteNumber((*v)[0]) || !finiteNumber((*v)[1]) ||
      (v->size() == 3 && !finiteNumber((*v)[2]))) {
    bad(key, "expected [x, y] or [x, y, z]", fallback);
    return def;
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : def.z};
}

int SceneValues::layerMask(std::string_view key, std::initializer_list<std::string_view> def) const {
  const nlohmann::json* v = find(key);
  if (!v || !v->is_array()) {
    if (object_) bad(key, v ? "expected a list of physics layer names" : "missing", "the built-in layers");
    return PhysicsLayers::mask(def);
  }
  int mask = 0;
  for (const nlohmann::json& n : *v) {
    int id = n.is_string() ? PhysicsLayers::id(n.get<std::string>()) : -1;
    if (id < 0) {
      bad(key, "unknown physics layer " + n.dump() + " (scene/layers.json names them)", "the other layers");
      continue;
    }
    mask |= 1 << id;
  }
  return mask;
}

KeyCurve SceneValues::curve(std::string_view key, const KeyCurve& def) const {
  const nlohmann::json* v = find(key);
  if (!v) {
    if (object_) bad(key, "missing", "the built-in curve");
    return def;
  }
  KeyCurve out;
  std::string error;
  if (!KeyCurve::fromJson(*v, out, &error)) {
    bad(key, error, "the built-in curve");
    return def;
  }
  return out;
}

int SceneValues::reported() { return reportedCount; }

}  // namespace bk
