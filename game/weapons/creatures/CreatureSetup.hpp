#pragma once
#include <string_view>

namespace bk {

class GameObject;
class SceneValues;

// Puts the creatures' controllers on their templates (the shark, the piranha, the clam and the
// body models the shark swallows) from the scene values in assets/scene/creatures.json, and the
// record of the character's starting pose on the scene's controllers.
class CreatureSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/creatures.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked. Call it
  // once the touch dispatcher knows the character's parts.
  static void Install(GameObject& controllers, std::string_view path = DefaultPath);
  static void InstallValues(GameObject& controllers, const SceneValues& values);
};

}  // namespace bk
