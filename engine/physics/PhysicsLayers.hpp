#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bk {

// The 32 named object layers and which pairs of them collide (all pairs by default). Shared by the
// whole process, like the project settings a designer edits; a world re-filters its contacts when
// the matrix changes. A layer number outside 0..31 is treated as layer 0.
class PhysicsLayers {
 public:
  static constexpr int Count = 32;
  // A query mask with every layer in it.
  static constexpr int AllLayers = -1;

  // Empty for a layer without a name.
  static const std::string& name(int layer);
  // -1 when no layer has that name.
  static int id(std::string_view name);
  static void setName(int layer, std::string name);
  // The mask of the named layers; unknown names are left out.
  static int mask(std::initializer_list<std::string_view> names);

  static void setCollision(int a, int b, bool collide);
  static bool collides(int a, int b);
  // Bumped on every change of the matrix.
  static uint32_t version();
  // Back to the defaults: only layer 0 named ("Default"), every pair colliding.
  static void reset();

  static int clamp(int layer) { return (layer >= 0 && layer < Count) ? layer : 0; }
  static bool inMask(int layer, int mask) { return (static_cast<uint32_t>(mask) >> clamp(layer)) & 1u; }
};

}  // namespace bk
