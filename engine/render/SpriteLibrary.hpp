#pragma once
#include <string_view>

#include "engine/render/Sprite.hpp"

namespace bk {

class SpriteAtlas;

// Sprites by name: "character/c0_head" is assets/sprites/character/c0_head.svg. get() reads the
// file's size and pivot; the picture is rasterised when the sprite is first drawn (prepare(), which
// the render queue calls), at the pixel density the window needs then, and cached (packed into
// atlas pages). A run that never draws never rasterises. A missing or broken SVG is reported once,
// naming the file, and gives a visible placeholder sprite, never null.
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
  // Rasterises the sprite now if it has not been yet (its texture and coordinates are then set).
  static const Sprite& prepare(const Sprite& s);
  // Time for rasterising on the draws of one frame (<= 0: no limit, as for screenshots), so a
  // scene full of new pictures spreads them over a few frames instead of one long frame.
  static void startFrame(double budgetMs);
  // prepare() while the frame's time lasts; false when the sprite has to wait for a later frame.
  static bool prepareForDraw(const Sprite& s);
  // Sprites asked for but not drawn yet (the first scene, objects built inactive, pooled
  // templates) are rasterised ahead on a thread of their own, at the density known then: files
  // and the rasteriser only, the atlas stays on the main thread. prepareAhead() starts that (the
  // window's start: it opens meanwhile); prepareWaiting(), once a frame, hands finished pictures
  // to their sprites (never waiting) and starts the thread on sprites asked for since. A sprite
  // drawn before its picture is ready is rasterised on the main thread as before, and a picture
  // made for another density is made again. prepareWaiting() returns how many it handed over.
  static void prepareAhead();
  static int prepareWaiting();
  // A 1x1 white sprite for solid shapes.
  static const Sprite& white();

  // The pages the sprites live on (texture index = page index).
  static SpriteAtlas& atlas();
  // The view's pixels per world unit (window height / (2 * orthographic size)).
  static void setViewPixelsPerUnit(float pixelsPerUnit);
  // The bucket pictures are rasterised at now.
  static float rasterPixelsPerUnit();
  static float bucketFor(float pixelsPerUnit);
  // True for the checker that stands in for a missing or broken SVG (rasterises to know).
  static bool isPlaceholder(const Sprite& s);
  // Reads every known sprite again (after a change of the asset root or of the files); references
  // stay valid and a sprite that is still missing is reported again.
  static void reloadAll();
  // Pixel size of a sprite's picture on its page (rasterises it first).
  static int pixelWidth(const Sprite& s);
  static int pixelHeight(const Sprite& s);
};

}  // namespace bk
