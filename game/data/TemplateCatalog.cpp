/*
 * Turns JSON template entries into live object trees. Registration parses each entry into a
 * description held in one process-wide registry, and gives the runtime's pool a builder that holds
 * only the template's name. When that builder runs, it looks the name up again, creates an
 * inactive root, adds the body, then the look, collider and children, and runs the behaviours
 * added under the name last. Parsing resolves layer names, so the layer table has to be applied
 * first; registerAll does this, while registerJson leaves it to its caller.
 */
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
#include "game/data/TemplateDescription.hpp"

namespace bk {

namespace {

using nlohmann::json;

using ColliderDesc = TemplateDescription::Collider;
using NodeDesc = TemplateDescription::Node;
using TemplateDesc = TemplateDescription;
using Shape = TemplateDescription::Shape;
using BodyKind = TemplateDescription::Body;

// The two maps are independent: a behaviour may be added before its template is registered, and
// registering a template again leaves its behaviours in place. std::less<> lets both be searched
// with a string_view without building a string.
struct Registry {
  std::map<std::string, std::shared_ptr<const TemplateDesc>, std::less<>> templates;
  std::map<std::string, std::vector<std::function<void(GameObject&)>>, std::less<>> behaviours;
};

Registry& registry() {
  // Created on first use, so code that runs during static initialisation can already add
  // behaviours.
  static Registry r;
  return r;
}

void addCollider(GameObject& g, const ColliderDesc& c) {
  Collider2D* col = nullptr;
  // Every case but None sets `col`, and None returns at once, so the shared settings after the
  // switch never meet a null pointer. A new shape must set it too.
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
      // The capsule runs along its longer side: a size of 2 by 1 is horizontal, while 1 by 2 and
      // the tie 1 by 1 are vertical.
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
  // Left unset in the data, friction and bounciness are not touched, so the component keeps its
  // own values.
  if (c.friction) col->setFriction(*c.friction);
  if (c.bounciness) col->setBounciness(*c.bounciness);
}

// Everything but the body: pose, look, collider, children.
void dress(GameObject& g, const NodeDesc& d, Scene& scene) {
  g.setTag(d.tag);
  g.setLayer(d.layer);
  g.transform().setLocalPose(d.position, d.euler);
  g.transform().setLocalScale(d.scale);
  // Without a sprite there is no renderer, and the node's size, colour, sorting and flips go
  // unused.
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
    // Recursion ends because parsing refuses trees deeper than kMaxDepth.
    dress(*child, c, scene);
  }
}

GameObject* buildFrom(const std::string& name, const TemplateDesc& t, Scene& scene) {
  // Inactive until the caller enables it, so the body, colliders and behaviours are all in place
  // by then.
  GameObject* root = scene.createObject(name, nullptr, false);
  if (t.body != BodyKind::None) {
    // Before the colliders, so they join it when the instance is first enabled.
    auto& rb = root->addComponent<Rigidbody2D>();
    // None was ruled out above, so the last branch can only be Static.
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

// Entries stand alone: a bad one adds an error and the loop goes on. A catalogue that is not an
// object gives one error and registers nothing.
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
    // A fresh description for each entry, so one left half filled by a failed parse is dropped
    // here. A description registered earlier under the same name then stays in use.
    auto desc = std::make_shared<TemplateDesc>();
    std::string key, problem;
    if (!TemplateDescription::parse(it.value(), *desc, &key, &problem)) {
      fault("template \"" + it.key() + "\": " + key + ": " + problem + "; template skipped");
      continue;
    }
    registry().templates[it.key()] = std::move(desc);
    std::string name = it.key();
    // The name is captured by value because the builder outlives this loop. Going through build()
    // means that a later registration or behaviour change reaches instances built afterwards.
    runtime.pool().registerTemplate(name, [name](Scene& scene) { return TemplateCatalog::build(name, scene); });
    ++report.registered;
  }
  return report;
}

TemplateCatalog::Report TemplateCatalog::registerAll(Runtime& runtime, std::string_view path) {
  // Must come before any parsing, which turns physics layer names into ids and checks sorting
  // layer names.
  LayerSetup::apply();
  Report all;
  // Only collects: registerJson has already printed these errors, whereas `missing` both prints
  // and collects.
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
  // With an error code, a path that does not exist gives false instead of throwing, and is then
  // tried as a single file below.
  if (std::filesystem::is_directory(dir, ec)) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.path().extension() == ".json") files.push_back(e.path().filename().string());
    // Directory iteration has no set order; sorting decides which file wins when a name is defined
    // twice.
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
          // The name is claimed before its entry is parsed. If a.json and b.json both define
          // "Crate", b.json's is skipped even when a.json's turns out to be malformed.
          auto [at, added] = seenIn.emplace(it.key(), rel);
          if (!added) {
            missing(rel + ": template \"" + it.key() + "\" is already defined in " + at->second + "; skipped");
            continue;
          }
          fresh[it.key()] = it.value();
        }
        add(registerJson(runtime, fresh, rel));
      } else {
        // Passed on as it is, so that registerJson reports the wrong shape under this file's name.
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
  // The name is not checked against the templates; the list is created on first use.
  registry().behaviours[std::move(name)].push_back(std::move(behaviour));
}

void TemplateCatalog::removeBehaviours(std::string_view name) {
  if (auto it = registry().behaviours.find(name); it != registry().behaviours.end()) registry().behaviours.erase(it);
}

void TemplateCatalog::setBehaviour(std::string name, std::function<void(GameObject&)> behaviour) {
  // Must run before the name is moved from on the next line.
  removeBehaviours(name);
  addBehaviour(std::move(name), std::move(behaviour));
}

GameObject* TemplateCatalog::build(std::string_view name, Scene& scene) {
  Registry& r = registry();
  auto it = r.templates.find(name);
  if (it == r.templates.end()) {
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "templates: no template named \"%.*s\" in the catalogue\n", static_cast<int>(name.size()),
                 name.data());
    return nullptr;
  }
  // Keep the description alive even if the catalogue is registered again by a behaviour.
  std::shared_ptr<const TemplateDesc> desc = it->second;
  GameObject* root = buildFrom(it->first, *desc, scene);
  // Behaviours come last, so they find the body, collider and children already there, on a root
  // that is still inactive.
  if (auto b = r.behaviours.find(name); b != r.behaviours.end())
    for (size_t i = 0; i < b->second.size(); ++i) b->second[i](*root);
  return root;
}

// True only for names whose entry parsed, not for those reported and skipped.
bool TemplateCatalog::contains(std::string_view name) { return registry().templates.count(name) > 0; }

}  // namespace bk
