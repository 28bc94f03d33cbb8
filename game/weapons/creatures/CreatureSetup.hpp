#pragma once
#include <string_view>

namespace bk {

class SceneValues;

// Puts the creatures' controllers on their templates (the shark, the piranha, the clam and the
// body models the shark swallows) from the scene values in assets/scene/creatures.json.
class CreatureSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/creatures.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(std::string_view path = DefaultPath);
  static void InstallValues(const SceneValues& values);
};

}  // namespace bk
