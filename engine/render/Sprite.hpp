#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"

namespace bk {

// A picture: a region of a texture page with its size in world units and its pivot.
// SVG art is drawn at 100 pixels per world unit (a 200x100 px SVG is 2x1 units).
struct Sprite {
  std::string name;
  // Texture page index in the render device; -1 = solid colour; kNotRasterised until the sprite is
  // first drawn (SpriteLibrary::prepare), with its size and pivot already known.
  static constexpr int kNotRasterised = -2;
  int texture = -1;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates of the region (v down)
  float width = 1, height = 1;           // world units
  Vec2 pivot{0.5f, 0.5f};                // fraction of the size, from the bottom left
  // The picture's physics outline, world units from the pivot (y up); empty when the art gives none.
  std::vector<Vec2> outline;
};

}  // namespace bk
