#pragma once
#include <string_view>

#include "engine/render/Sprite.hpp"

namespace bk {

class SpriteAtlas;

// Sprites by name: "character/c0_head" is assets/sprites/character/c0_head.svg. Rasterised once
// at the pixel density the window needs and cached (packed into atlas pages). A missing or broken
// SVG is reported once, naming the file, and gives a visible placeholder sprite, never null.
//
// Size: 100 SVG pixels are one world unit. Pivot: the centre, unless a file beside the SVG
// (character/c0_head.json) says {"pivot": [x, y]} or {"pivot": {"x": .., "y": ..}} as a fraction of
// the size from the bottom left. The same file may give the picture's physics outline,
// "outline": [[x, y], ...] in world units from the pivot, y up (Sprite::outline).
//
// Density: pictures are rasterised at the view's pixels per world unit rounded up to a bucket
// (16, 24, 32, 48, 64, 96, 128, 192 or 256); pictures under ui/ are drawn on the interface canvas
// and are rasterised 2.25 times finer. The render device reports the view's density every
// frame; a higher bucket, or one at least two buckets lower, rasterises every sprite again in
// place (references stay valid). Rasterising needs no window or device: pages are in memory and
// the device makes textures from them.
class SpriteLibrary {
 public:
  static const Sprite& get(std::string_view name);
  // A 1x1 white sprite for solid shapes.
  static const Sprite& white();

  // The pages the sprites live on (texture index = page index).
  static SpriteAtlas& atlas();
  // The view's pixels per world unit (window height / (2 * orthographic size)).
  static void setViewPixelsPerUnit(float pixelsPerUnit);
  // The bucket pictures are rasterised at now.
  static float rasterPixelsPerUnit();
  static float bucketFor(float pixelsPerUnit);
  // True for the checker that stands in for a missing or broken SVG.
  static bool isPlaceholder(const Sprite& s);
  // Reads every known sprite again (after a change of the asset root or of the files); references
  // stay valid and a sprite that is still missing is reported again.
  static void reloadAll();
  // Pixel size of a sprite's picture on its page.
  static int pixelWidth(const Sprite& s);
  static int pixelHeight(const Sprite& s);
};

}  // namespace bk
