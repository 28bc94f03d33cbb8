/*
 * Builds one JSON object that describes the running game, and offers the means to look into it and
 * print it. build writes the general values and the store first, then has describeObjects fill
 * both the objects list and one member per component type in the same root, and last adds the pool
 * and the registered sections. find follows a dotted path through the result.
 */
#include "app/Snapshot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SnapshotRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace bk {

namespace {

void describeObjects(const Scene& scene, nlohmann::json& objects, nlohmann::json& root) {
  for (auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    Vec3 p = o->transform().position();
    nlohmann::json j = {{"name", o->name()}, {"tag", o->tag()}, {"layer", o->layer()}, {"x", p.x}, {"y", p.y}};
    j["template"] = o->templateName().empty() ? nlohmann::json(nullptr) : nlohmann::json(o->templateName());
    objects.push_back(std::move(j));
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      nlohmann::json state = nlohmann::json::object();
      // A component that returns false here is left out and gets no slot.
      if (!c->snapshot(state)) continue;
      // One instance: the object itself; more: an array in scene order.
      auto& slot = root[c->typeName()];
      // operator[] makes a null member for a new type. The first state is stored plain and the
      // second wraps both in an array, so a path T.x becomes T.0.x once a second active T
      // describes itself.
      if (slot.is_null()) {
        slot = std::move(state);
      } else {
        if (!slot.is_array()) slot = nlohmann::json::array({slot});
        slot.push_back(std::move(state));
      }
    }
  }
}

}  // namespace

nlohmann::json Snapshot::build(Runtime& rt, const KeyValueStore* store) {
  nlohmann::json root = nlohmann::json::object();
  root["scene"] = rt.activeScene().name();
  root["frame"] = Time::frameCount();
  root["time"] = Time::time();
  root["timeScale"] = Time::timeScale();
  nlohmann::json entries = nlohmann::json::object();
  if (store) {
    for (const auto& e : store->entries()) {
      switch (e.type) {
        case KeyValueStore::Type::Int: entries[e.key] = {{"type", "int"}, {"value", e.i}}; break;
        case KeyValueStore::Type::Float: entries[e.key] = {{"type", "float"}, {"value", e.f}}; break;
        case KeyValueStore::Type::String: entries[e.key] = {{"type", "string"}, {"value", e.s}}; break;
      }
    }
  }
  root["store"] = std::move(entries);
  nlohmann::json objects = nlohmann::json::array();
  // Persistent objects go first and so take the lower indexes in objects and in the component
  // arrays.
  describeObjects(rt.persistentScene(), objects, root);
  describeObjects(rt.activeScene(), objects, root);
  root["objects"] = std::move(objects);
  nlohmann::json pool = nlohmann::json::object();
  // 0 for a template whose instances are all back: a script can check that something went back.
  for (auto& [name, n] : rt.pool().activeCounts(true)) pool[name] = n;
  root["pool"] = std::move(pool);
  SnapshotRegistry::writeAll(root);
  return root;
}

const nlohmann::json* Snapshot::find(const nlohmann::json& root, const std::string& path) {
  const nlohmann::json* cur = &root;
  size_t start = 0;
  // With <= an empty path, or one ending in a dot, still looks up an empty last part.
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (cur->is_object()) {
      auto it = cur->find(part);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      char* end = nullptr;
      long idx = std::strtol(part.c_str(), &end, 10);
      // The index must be the whole part: "3x", "-1" and a number past the end give null.
      if (part.empty() || *end != '\0' || idx < 0 || static_cast<size_t>(idx) >= cur->size()) return nullptr;
      cur = &(*cur)[static_cast<size_t>(idx)];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Points into root, so it is valid only while root lives unchanged.
  return cur;
}

std::string Snapshot::text(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace bk
