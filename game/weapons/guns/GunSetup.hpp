#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace bk {

class GameObject;
class SceneValues;

// Puts the gun, bullet and meteor controllers on their templates from the scene values in
// assets/scene/guns.json, and the meteor shower on the scene's controllers.
class GunSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/guns.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(GameObject& controllers, std::string_view path = DefaultPath);
  // The same from parsed values; bad entries are reported on stderr and skipped, and a bad value
  // is named and the controller's own default used.
  static void InstallJson(GameObject& controllers, const nlohmann::json& values);
  static void InstallValues(GameObject& controllers, const SceneValues& values);
  // The first object named `name` under `root` (root included), or null.
  static GameObject* FindChild(GameObject& root, std::string_view name);
};

}  // namespace bk
