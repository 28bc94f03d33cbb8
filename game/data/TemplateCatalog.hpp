#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bk {

class GameObject;
class Runtime;
class Scene;

// The scene's templates, described as data in assets/scene/templates/ (sprite, size, tag,
// layers, body and collider, children) and registered with the object pool as builders. Later
// code attaches a template's behaviour components with addBehaviour; they run after the generic
// parts of every instance are built.
class TemplateCatalog {
 public:
  static constexpr std::string_view DefaultPath = "scene/templates";

  // What a registration did: templates registered, and one message per skipped entry.
  struct Report {
    int registered = 0;
    std::vector<std::string> errors;
  };

  // Applies the layer table, reads the catalogue (one file, or a folder of one file per family of
  // templates) and registers one builder per valid entry with the runtime's pool. Each bad entry is
  // reported on one line (file, template, key) and skipped.
  static Report registerAll(Runtime& runtime, std::string_view path = DefaultPath);
  // The same from an already-parsed catalogue; `source` names it in messages.
  static Report registerJson(Runtime& runtime, const nlohmann::json& catalogue, std::string_view source);

  // Runs on the root of every instance of the template built from now on, in the order added.
  // Behaviours are process-wide: add them once, not on every scene build.
  static void addBehaviour(std::string name, std::function<void(GameObject&)> behaviour);
  static void removeBehaviours(std::string_view name);
  // The template's one behaviour from now on, replacing those added before (for installers that
  // run on every scene build).
  static void setBehaviour(std::string name, std::function<void(GameObject&)> behaviour);

  // Builds one inactive instance outside the pool (the caller owns it); null, with a message,
  // for a name the catalogue does not hold.
  static GameObject* build(std::string_view name, Scene& scene);
  static bool contains(std::string_view name);
};

}  // namespace bk
