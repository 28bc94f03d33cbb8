#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "engine/core/Vec2.hpp"
#include "engine/render/RenderQueue.hpp"

namespace bk {

// The game's fonts (DejaVu Sans, regular and bold) opened per pixel size, with a bound on how many
// sizes stay open. Works without a window or render device. When no font file can be found one
// line says so and text is skipped (measure gives zero, rasterize gives null); the game goes on.
// A "pixel size" is the font size: a line is about 1.16 times as tall.
class FontLibrary {
 public:
  static bool available();
  // Null when no font is available. Sizes are clamped to [1, 512].
  static TTF_Font* font(int pixelSize, bool bold);
  // Size in pixels of a single line (no wrap) at the given pixel height, rounded to whole pixels.
  static Vec2 measure(std::string_view s, float pixelHeight, bool bold);
  // White text on a transparent surface, wrapped at wrapWidth (0 = only at '\n'), lines aligned
  // inside the surface; the caller frees it. Null without a font or for empty text.
  static SDL_Surface* rasterize(std::string_view s, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  // Distance from the top of a line to its baseline.
  static int ascent(int pixelSize, bool bold);
  static int pixelSizeFor(float pixelHeight);
  // Uses exactly these font files (regular empty = search the usual places again); closes every
  // open size. An empty bold means the regular face drawn bold.
  static void setFontFiles(std::string regular, std::string bold);
  static const std::string& fontFile(bool bold);
  // Open font sizes (for tests of the bound).
  static int openSizes();
  static constexpr int kMaxOpenSizes = 24;
};

}  // namespace bk
