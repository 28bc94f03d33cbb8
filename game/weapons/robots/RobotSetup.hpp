#pragma once
#include <string_view>

namespace bk {

class GameObject;
class SceneValues;

// Puts the machines' controllers on their templates: the attack robot (with its saw blade), the
// flying gun and its homing bullet, the laser toilet and the homing rocket, from the scene values
// in assets/scene/robots.json.
class RobotSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/robots.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(GameObject& controllers, std::string_view path = DefaultPath);
  static void InstallValues(const SceneValues& values);
};

}  // namespace bk
