#pragma once
#include <string_view>

namespace bk {

class SceneValues;

// Puts the food controllers on their templates (the bazooka and its shells, the tomato and its
// pieces, the sausage, the ice cream and its scoops, the popcorn box and its corn) with the values
// of assets/scene/food.json.
class FoodSetup {
 public:
  static constexpr std::string_view DefaultPath = "scene/food.json";

  // Safe to call on every scene build: the template behaviours are replaced, not stacked.
  static void Install(std::string_view path = DefaultPath);
  static void InstallValues(const SceneValues& values);
};

}  // namespace bk
