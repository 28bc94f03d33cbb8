#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Sprite.hpp"

namespace bk {

// How a sprite renderer fills its size: simple = the whole picture stretched over it.
enum class SpriteDrawMode : uint8_t { Simple };

// Draws a sprite with its object's full world matrix (so 180 degrees about y mirrors it and 3D
// rotations project orthographically). Flips mirror about the pivot. Drawn while enabled and
// active, sorted by (sortingLayer, sortingOrder).
class SpriteRenderer : public Component, public Drawable {
 public:
  const Sprite* sprite = nullptr;  // null draws nothing
  Color color;                     // tint, alpha included
  bool flipX = false, flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::optional<Vec2> size;  // world units; empty = the sprite's own size
  // The part of the picture stretched over the size: {u0, v0, u1, v1} of the picture, v down;
  // empty = the whole picture.
  std::optional<std::array<float, 4>> uvRect;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;

  // By library name ("demo/ball"); an empty name clears the sprite.
  void setSprite(std::string_view name);
  void setSortingLayerName(std::string_view name);
  std::string sortingLayerName() const;
  // The drawn rectangle in world space, bottom-left, bottom-right, top-right, top-left.
  // False without a sprite.
  bool worldCorners(Vec3 out[4]) const;

  void submit(RenderQueue& queue) override;
  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "SpriteRenderer"; }
};

}  // namespace bk
