#pragma once
#include <string>
#include <string_view>

namespace bk {

// An SVG file's own size in pixels, read from its root element the way the sprite library sizes
// sprites: width and height (px, pt, pc, in, cm or mm), else the viewBox, or one of them and the
// viewBox's aspect. A size outside what a sprite can be drawn at (a part far below a pixel, or
// larger than any atlas page could hold even scaled down) is refused as well, with the reason.
struct SvgSize {
  // Smallest and largest side, in SVG pixels (100 are one world unit).
  static constexpr float kMinPixels = 0.5f;
  static constexpr float kMaxPixels = 100000;

  float width = 0, height = 0;

  // True with the size; false with the reason in *why (when given).
  static bool read(std::string_view svg, SvgSize& out, std::string* why);
};

}  // namespace bk
