// An SVG sprite's size as the sprite library reads it: a size is one a sprite can be drawn at.
#include "FuzzInput.hpp"
#include "engine/render/SvgSize.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bk::SvgSize s;
  std::string why;
  if (bk::SvgSize::read(bk::fuzz::text(data, size), s, &why)) {
    bk::fuzz::require(s.width >= bk::SvgSize::kMinPixels && s.width <= bk::SvgSize::kMaxPixels, "width in range");
    bk::fuzz::require(s.height >= bk::SvgSize::kMinPixels && s.height <= bk::SvgSize::kMaxPixels, "height in range");
  } else {
    bk::fuzz::require(!why.empty(), "a refused size says why");
  }
  return 0;
}
