#pragma once
#include <string_view>

namespace bk {

class SceneValues;

// Puts the toy controllers on their templates (the marbles, the bouncing saw blade, the rope and its weight,
// the stretchy hand, the crank handle, the steering wheel) with the values of
// assets/scene/toys.json.
class ToySetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/toys.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(std::string_view path = DefaultPath);
  static void InstallValues(const SceneValues& values);
};

}  // namespace bk
