#pragma once
#include <string>
#include <string_view>

namespace bk {

// Sorting layer names to the numbers the render queue sorts by (lower is drawn first).
// "Default" is 0. A name seen for the first time is placed above every layer known so far, so
// declaring the game's layers once, bottom to top, gives them their order; define() places a
// layer explicitly (below Default with a negative value).
class SortingLayers {
 public:
  static int id(std::string_view name);
  static void define(std::string_view name, int value);
  // The name of a layer value, or empty.
  static std::string name(int value);
};

}  // namespace bk
