#pragma once
#include <string_view>

namespace bk {

class GameObject;
class SceneValues;

// Puts the explosives' controllers on their templates (the grenade, the rocket, the TNT charge
// and its detonator, the cluster bomb and its child grenade, the nuclear bomb and its skeleton
// figure, the penguin bomb) with the scene values of assets/scene/explosives.json.
class ExplosiveSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/explosives.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked. A bad
  // value is reported on one line naming the file and the key, and its default is used.
  static void Install(GameObject& controllers, std::string_view path = DefaultPath);
  static void InstallValues(GameObject& controllers, const SceneValues& values);
};

}  // namespace bk
