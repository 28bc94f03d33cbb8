#include "game/data/TemplateCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/data/LayerSetup.hpp"

namespace bk {

namespace {

using nlohmann::json;

enum class Shape { None, Box, Circle, Capsule, Polygon };

struct ColliderDesc {
  Shape shape = Shape::None;
  Vec2 size;
  float radius = 0;
  std::vector<Vec2> points;
  bool trigger = false;
  Vec2 offset;
  std::optional<float> friction, bounciness;
};

struct NodeDesc {
  std::string name, sprite, tag, sortingLayer;
  std::optional<Vec2> size;
  Color color;
  Vec3 position, euler, scale{1, 1, 1};
  int layer = 0, order = 0;
  bool flipX = false, flipY = false, active = true;
  ColliderDesc collider;
  std::vector<NodeDesc> children;
};

enum class BodyKind { None, Dynamic, Kinematic, Static };

struct TemplateDesc {
  NodeDesc root;
  BodyKind body = BodyKind::None;
  float gravityScale = 1, mass = 1;
  std::optional<float> drag, angularDrag;
  bool freezeRotation = false, continuous = false;
};

struct Registry {
  std::map<std::string, std::shared_ptr<const TemplateDesc>, std::less<>> templates;
  std::map<std::string, std::vector<std::function<void(GameObject&)>>, std::less<>> behaviours;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A malformed entry: the key path and what is wrong with it.
struct BadEntry {
  std::string key, problem;
};

[[noreturn]] void bad(std::string key, std::string problem) { throw BadEntry{std::move(key), std::move(problem)}; }

std::string join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

float number(const json& v, const std::string& key) {
  if (!v.is_number()) bad(key, "expected a number");
  if (!(std::fabs(v.get<double>()) <= 1e6)) bad(key, "expected a number of at most a million");
  return v.get<float>();
}

float positive(const json& v, const std::string& key) {
  float f = number(v, key);
  if (!(f > 0)) bad(key, "expected a number above 0");
  return f;
}

bool boolean(const json& v, const std::string& key) {
  if (!v.is_boolean()) bad(key, "expected true or false");
  return v.get<bool>();
}

const std::string& text(const json& v, const std::string& key) {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) bad(key, "expected a non-empty name");
  return v.get_ref<const std::string&>();
}

// [x, y] (or [x, y, z] when three are allowed; z defaults to `z`).
Vec3 vector(const json& v, const std::string& key, bool allowThree, float z = 0) {
  if (!v.is_array() || v.size() < 2 || v.size() > (allowThree ? 3u : 2u))
    bad(key, allowThree ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
  Vec3 out{number(v[0], key), number(v[1], key), z};
  if (v.size() == 3) out.z = number(v[2], key);
  return out;
}

Color colour(const json& v, const std::string& key) {
  std::optional<Color> c = v.is_string() ? Color::parseHex(v.get_ref<const std::string&>()) : std::nullopt;
  if (!c) bad(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *c;
}

Vec2 positiveSize(const json& v, const std::string& key) {
  Vec3 s = vector(v, key, false);
  if (!(s.x > 0 && s.y > 0)) bad(key, "expected [w, h] above 0");
  return {s.x, s.y};
}

ColliderDesc parseCollider(const json& c, const std::string& key) {
  if (!c.is_object()) bad(key, "expected an object such as {\"box\": [w, h]}");
  ColliderDesc d;
  for (auto it = c.begin(); it != c.end(); ++it) {
    const std::string k = join(key, it.key());
    const json& v = it.value();
    Shape shape = Shape::None;
    if (it.key() == "box") {
      shape = Shape::Box;
      d.size = positiveSize(v, k);
    } else if (it.key() == "circle") {
      shape = Shape::Circle;
      d.radius = positive(v, k);
    } else if (it.key() == "capsule") {
      shape = Shape::Capsule;
      d.size = positiveSize(v, k);
    } else if (it.key() == "polygon") {
      shape = Shape::Polygon;
      if (!v.is_array() || v.size() < 3) bad(k, "expected at least three [x, y] points");
      for (const json& p : v) {
        Vec3 q = vector(p, k, false);
        d.points.push_back({q.x, q.y});
      }
    } else if (it.key() == "trigger") {
      d.trigger = boolean(v, k);
    } else if (it.key() == "offset") {
      Vec3 o = vector(v, k, false);
      d.offset = {o.x, o.y};
    } else if (it.key() == "friction") {
      d.friction = number(v, k);
    } else if (it.key() == "bounciness") {
      d.bounciness = number(v, k);
    } else {
      bad(k, "unknown key (box, circle, capsule, polygon, trigger, offset, friction, bounciness)");
    }
    if (shape != Shape::None) {
      if (d.shape != Shape::None) bad(k, "a collider has one shape");
      d.shape = shape;
    }
  }
  if (d.shape == Shape::None) bad(key, "no shape (box, circle, capsule or polygon)");
  return d;
}

// Reads one node: the root (with the body keys) or a child, which starts from its parent's tag,
// layer and sorting.
void parseNode(const json& j, const std::string& path, NodeDesc& d, const NodeDesc* parent, bool root,
               TemplateDesc* body) {
  if (!j.is_object()) bad(path.empty() ? "(entry)" : path, "expected an object");
  if (parent) {
    d.tag = parent->tag;
    d.layer = parent->layer;
    d.sortingLayer = parent->sortingLayer;
    d.order = parent->order;
  } else {
    d.tag = "Untagged";
    d.sortingLayer = "Default";
  }
  bool hasBody = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string k = join(path, key);
    const json& v = it.value();
    if (key == "sprite") {
      d.sprite = text(v, k);
    } else if (key == "size") {
      d.size = positiveSize(v, k);
    } else if (key == "color") {
      d.color = colour(v, k);
    } else if (key == "tag") {
      d.tag = text(v, k);
    } else if (key == "layer") {
      int id = PhysicsLayers::id(text(v, k));
      if (id < 0) bad(k, "unknown physics layer \"" + v.get<std::string>() + "\" (scene/layers.json names them)");
      d.layer = id;
    } else if (key == "sortingLayer") {
      const std::string& name = text(v, k);
      if (!LayerSetup::hasSortingLayer(name))
        bad(k, "unknown sorting layer \"" + name + "\" (scene/layers.json lists them)");
      d.sortingLayer = name;
    } else if (key == "order") {
      if (!v.is_number_integer() || v.get<double>() < -32768 || v.get<double>() > 32767)
        bad(k, "expected a whole number from -32768 to 32767");
      d.order = v.get<int>();
    } else if (key == "flipX") {
      d.flipX = boolean(v, k);
    } else if (key == "flipY") {
      d.flipY = boolean(v, k);
    } else if (key == "localPosition") {
      d.position = vector(v, k, true);
    } else if (key == "localEuler") {
      d.euler = v.is_number() ? Vec3{0, 0, number(v, k)} : vector(v, k, true);
    } else if (key == "scale") {
      d.scale = v.is_number() ? Vec3{number(v, k), number(v, k), 1} : vector(v, k, true, 1);
    } else if (key == "collider") {
      d.collider = parseCollider(v, k);
    } else if (key == "children") {
      // Read after the other keys: children inherit this node's tag, layer and sorting.
      if (!v.is_array()) bad(k, "expected a list of child objects");
    } else if (!root && key == "name") {
      d.name = text(v, k);
    } else if (!root && key == "active") {
      d.active = boolean(v, k);
    } else if (root && key == "body") {
      hasBody = true;
      const std::string& b = v.is_string() ? v.get_ref<const std::string&>() : std::string();
      if (b == "dynamic") body->body = BodyKind::Dynamic;
      else if (b == "kinematic") body->body = BodyKind::Kinematic;
      else if (b == "static") body->body = BodyKind::Static;
      else if (b == "none") body->body = BodyKind::None;
      else bad(k, "expected \"dynamic\", \"kinematic\", \"static\" or \"none\"");
    } else if (root && key == "gravityScale") {
      body->gravityScale = number(v, k);
    } else if (root && key == "mass") {
      body->mass = positive(v, k);
    } else if (root && key == "drag") {
      body->drag = number(v, k);
    } else if (root && key == "angularDrag") {
      body->angularDrag = number(v, k);
    } else if (root && key == "freezeRotation") {
      body->freezeRotation = boolean(v, k);
    } else if (root && key == "continuous") {
      body->continuous = boolean(v, k);
    } else {
      bad(k, "unknown key");
    }
  }
  if (!root && d.name.empty()) bad(join(path, "name"), "missing (every child has a name)");
  if (auto c = j.find("children"); c != j.end()) {
    d.children.resize(c->size());
    for (size_t i = 0; i < c->size(); ++i)
      parseNode((*c)[i], join(path, "children") + "[" + std::to_string(i) + "]", d.children[i], &d, false, nullptr);
  }
  if (root) {
    if (!hasBody) bad("body", "missing (\"dynamic\", \"kinematic\", \"static\" or \"none\")");
    if (body->body == BodyKind::None)
      for (const char* k : {"gravityScale", "mass", "drag", "angularDrag", "freezeRotation", "continuous"})
        if (j.contains(k)) bad(k, "needs a body (body is \"none\")");
  }
}

void addCollider(GameObject& g, const ColliderDesc& c) {
  Collider2D* col = nullptr;
  switch (c.shape) {
    case Shape::None: return;
    case Shape::Box:
      col = &g.addComponent<BoxCollider2D>();
      static_cast<BoxCollider2D*>(col)->setSize(c.size);
      break;
    case Shape::Circle:
      col = &g.addComponent<CircleCollider2D>();
      static_cast<CircleCollider2D*>(col)->setRadius(c.radius);
      break;
    case Shape::Capsule: {
      auto& cap = g.addComponent<CapsuleCollider2D>();
      cap.setSize(c.size);
      cap.setDirection(c.size.x > c.size.y ? CapsuleCollider2D::Direction::Horizontal
                                           : CapsuleCollider2D::Direction::Vertical);
      col = &cap;
      break;
    }
    case Shape::Polygon:
      col = &g.addComponent<PolygonCollider2D>();
      static_cast<PolygonCollider2D*>(col)->setPoints(c.points);
      break;
  }
  col->setTrigger(c.trigger);
  col->setOffset(c.offset);
  if (c.friction) col->setFriction(*c.friction);
  if (c.bounciness) col->setBounciness(*c.bounciness);
}

// Everything but the body: pose, look, collider, children.
void dress(GameObject& g, const NodeDesc& d, Scene& scene) {
  g.setTag(d.tag);
  g.setLayer(d.layer);
  g.transform().setLocalPose(d.position, d.euler);
  g.transform().setLocalScale(d.scale);
  if (!d.sprite.empty()) {
    auto& r = g.addComponent<SpriteRenderer>();
    r.setSprite(d.sprite);
    r.size = d.size;
    r.color = d.color;
    r.sortingLayer = SortingLayers::id(d.sortingLayer);
    r.sortingOrder = d.order;
    r.flipX = d.flipX;
    r.flipY = d.flipY;
  }
  addCollider(g, d.collider);
  for (const NodeDesc& c : d.children) {
    GameObject* child = scene.createObject(c.name, &g.transform(), c.active);
    dress(*child, c, scene);
  }
}

GameObject* buildFrom(const std::string& name, const TemplateDesc& t, Scene& scene) {
  GameObject* root = scene.createObject(name, nullptr, false);
  if (t.body != BodyKind::None) {
    // Before the colliders, so they join it when the instance is first enabled.
    auto& rb = root->addComponent<Rigidbody2D>();
    rb.setBodyType(t.body == BodyKind::Dynamic     ? BodyType::Dynamic
                   : t.body == BodyKind::Kinematic ? BodyType::Kinematic
                                                   : BodyType::Static);
    rb.setGravityScale(t.gravityScale);
    rb.setMass(t.mass);
    if (t.drag) rb.setDrag(*t.drag);
    if (t.angularDrag) rb.setAngularDrag(*t.angularDrag);
    rb.setFreezeRotation(t.freezeRotation);
    rb.setContinuous(t.continuous);
  }
  dress(*root, t.root, scene);
  return root;
}

}  // namespace

TemplateCatalog::Report TemplateCatalog::registerJson(Runtime& runtime, const json& catalogue,
                                                      std::string_view source) {
  Report report;
  auto fault = [&](const std::string& what) {
    report.errors.push_back(std::string(source) + ": " + what);
    std::fprintf(stderr, "templates: %s\n", report.errors.back().c_str());
  };
  if (!catalogue.is_object()) {
    fault("expected an object of template name: description");
    return report;
  }
  for (auto it = catalogue.begin(); it != catalogue.end(); ++it) {
    auto desc = std::make_shared<TemplateDesc>();
    try {
      parseNode(it.value(), "", desc->root, nullptr, true, desc.get());
    } catch (const BadEntry& e) {
      fault("template \"" + it.key() + "\": " + e.key + ": " + e.problem + "; template skipped");
      continue;
    }
    registry().templates[it.key()] = std::move(desc);
    std::string name = it.key();
    runtime.pool().registerTemplate(name, [name](Scene& scene) { return TemplateCatalog::build(name, scene); });
    ++report.registered;
  }
  return report;
}

TemplateCatalog::Report TemplateCatalog::registerAll(Runtime& runtime, std::string_view path) {
  LayerSetup::apply();
  Report all;
  auto add = [&](const Report& r) {
    all.registered += r.registered;
    all.errors.insert(all.errors.end(), r.errors.begin(), r.errors.end());
  };
  auto missing = [&](const std::string& error) {
    std::fprintf(stderr, "templates: %s\n", error.c_str());
    all.errors.push_back(error);
  };
  // A folder holds one catalogue per family of templates, read in name order; one name defined in
  // two files is a fault of the data (the later file is skipped for it).
  std::error_code ec;
  const std::filesystem::path dir = Resources::path(path);
  if (std::filesystem::is_directory(dir, ec)) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    if (files.empty()) missing(std::string(path) + ": no template catalogue (*.json) in the folder");
    std::map<std::string, std::string, std::less<>> seenIn;
    for (const std::string& f : files) {
      const std::string rel = std::string(path) + "/" + f;
      std::string error;
      const json* j = Resources::tryJson(rel, &error);
      if (!j) {
        missing(error);
        continue;
      }
      if (j->is_object()) {
        json fresh = json::object();
        for (auto it = j->begin(); it != j->end(); ++it) {
          auto [at, added] = seenIn.emplace(it.key(), rel);
          if (!added) {
            missing(rel + ": template \"" + it.key() + "\" is already defined in " + at->second + "; skipped");
            continue;
          }
          fresh[it.key()] = it.value();
        }
        add(registerJson(runtime, fresh, rel));
      } else {
        add(registerJson(runtime, *j, rel));
      }
    }
    return all;
  }
  std::string error;
  const json* j = Resources::tryJson(path, &error);
  if (!j) {
    missing(error);
    return all;
  }
  add(registerJson(runtime, *j, path));
  return all;
}

void TemplateCatalog::addBehaviour(std::string name, std::function<void(GameObject&)> behaviour) {
  registry().behaviours[std::move(name)].push_back(std::move(behaviour));
}

void TemplateCatalog::removeBehaviours(std::string_view name) {
  if (auto it = registry().behaviours.find(name); it != registry().behaviours.end()) registry().behaviours.erase(it);
}

void TemplateCatalog::setBehaviour(std::string name, std::function<void(GameObject&)> behaviour) {
  removeBehaviours(name);
  addBehaviour(std::move(name), std::move(behaviour));
}

GameObject* TemplateCatalog::build(std::string_view name, Scene& scene) {
  Registry& r = registry();
  auto it = r.templates.find(name);
  if (it == r.templates.end()) {
    std::fprintf(stderr, "templates: no template named \"%.*s\" in the catalogue\n", static_cast<int>(name.size()),
                 name.data());
    return nullptr;
  }
  // Keep the description alive even if the catalogue is registered again by a behaviour.
  std::shared_ptr<const TemplateDesc> desc = it->second;
  GameObject* root = buildFrom(it->first, *desc, scene);
  if (auto b = r.behaviours.find(name); b != r.behaviours.end())
    for (size_t i = 0; i < b->second.size(); ++i) b->second[i](*root);
  return root;
}

bool TemplateCatalog::contains(std::string_view name) { return registry().templates.count(name) > 0; }

}  // namespace bk
