#pragma once
#include <string_view>

namespace bk {

class GameObject;
class SceneValues;

// Puts the dragged fighters' controllers on their templates (the loudspeaker robot, the whirlwind
// and the lamp genie) from the scene values in assets/scene/fighters.json.
class FighterSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/fighters.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(GameObject& controllers, std::string_view path = DefaultPath);
  static void InstallValues(const SceneValues& values);
};

}  // namespace bk
