#include "game/data/SceneValues.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Resources.hpp"

namespace bk {

SceneValues SceneValues::Load(std::string_view path) {
  std::string error;
  const nlohmann::json* j = Resources::tryJson(path, &error);
  if (!j) std::fprintf(stderr, "%s (built-in values used)\n", error.c_str());
  return SceneValues(j ? *j : nlohmann::json::object(), std::string(path));
}

SceneValues::SceneValues(nlohmann::json values, std::string source)
    : values_(values.is_object() ? std::move(values) : nlohmann::json::object()), source_(std::move(source)) {}

SceneValues SceneValues::section(std::string_view name) const {
  const nlohmann::json* s = find(name);
  if (s && !s->is_object()) bad(name, "an object of values");
  return SceneValues(s && s->is_object() ? *s : nlohmann::json::object(), source_ + ": " + std::string(name));
}

const nlohmann::json* SceneValues::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool SceneValues::has(std::string_view key) const { return find(key) != nullptr; }

void SceneValues::bad(std::string_view key, const char* expected) const {
  std::fprintf(stderr, "%s: key \"%.*s\": expected %s; the built-in value is used\n", source_.c_str(),
               static_cast<int>(key.size()), key.data(), expected);
}

float SceneValues::number(std::string_view key, float def) const {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    bad(key, "a number");
    return def;
  }
  return v->get<float>();
}

int SceneValues::integer(std::string_view key, int def) const {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_number_integer()) {
    bad(key, "a whole number");
    return def;
  }
  return v->get<int>();
}

bool SceneValues::flag(std::string_view key, bool def) const {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_boolean()) {
    bad(key, "true or false");
    return def;
  }
  return v->get<bool>();
}

std::string SceneValues::text(std::string_view key, std::string def) const {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    bad(key, "a non-empty text");
    return def;
  }
  return v->get<std::string>();
}

std::vector<std::string> SceneValues::texts(std::string_view key, std::vector<std::string> def) const {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  bool ok = v->is_array() && !v->empty();
  if (ok)
    for (const auto& e : *v) ok = ok && e.is_string() && !e.get_ref<const std::string&>().empty();
  if (!ok) {
    bad(key, "a list of non-empty texts");
    return def;
  }
  return v->get<std::vector<std::string>>();
}

Vec2 SceneValues::pair(std::string_view key, Vec2 def) const {
  const nlohmann::json* v = find(key);
  if (!v) return def;
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    bad(key, "[x, y]");
    return def;
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace bk
