#pragma once
#include <string_view>

namespace bk {

class GameObject;
class SceneValues;

// Puts the blade, needle and bow controllers on their templates from the scene values in
// assets/scene/blades.json, and lets the body parts mark the arrows they shake loose.
class BladeSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/blades.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(GameObject& controllers, std::string_view path = DefaultPath);
  static void InstallValues(GameObject& controllers, const SceneValues& values);
};

}  // namespace bk
