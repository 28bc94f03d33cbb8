#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

// One entry of a template catalogue (assets/scene/templates/<family>.json) as read from the file,
// before anything is built from it: the root node with its body, and the children. Reading checks
// every key (an unknown key, a wrong type, a size of 0, an unknown layer, a tree nested beyond
// kMaxDepth), so a catalogue entry of the wrong shape is refused whole with the key that is wrong.
struct TemplateDescription {
  static constexpr int kMaxDepth = 32;

  enum class Shape { None, Box, Circle, Capsule, Polygon };
  struct Collider {
    Shape shape = Shape::None;
    Vec2 size;
    float radius = 0;
    std::vector<Vec2> points;
    bool trigger = false;
    Vec2 offset;
    std::optional<float> friction, bounciness;
  };
  struct Node {
    std::string name, sprite, tag, sortingLayer;
    std::optional<Vec2> size;
    Color color;
    Vec3 position, euler, scale{1, 1, 1};
    int layer = 0, order = 0;
    bool flipX = false, flipY = false, active = true;
    Collider collider;
    std::vector<Node> children;
  };
  enum class Body { None, Dynamic, Kinematic, Static };

  Node root;
  Body body = Body::None;
  float gravityScale = 1, mass = 1;
  std::optional<float> drag, angularDrag;
  bool freezeRotation = false, continuous = false;

  // Reads one entry; false with the key path ("children[0].collider.box") and the problem.
  static bool parse(const nlohmann::json& entry, TemplateDescription& out, std::string* key, std::string* problem);
};

}  // namespace bk
