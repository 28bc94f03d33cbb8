#pragma once
#include <cstdint>
#include <string_view>

#include "engine/ui/Graphic.hpp"

namespace bk {

struct Sprite;

// A sprite (or a solid colour when there is none) stretched over the element's rect, whole or
// partly filled: horizontally, vertically or radially, for bars, timers and cooldown dials.
class Image : public Graphic {
 public:
  enum class Type : uint8_t { Simple, Filled };
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;
  // Fit the sprite inside the rect at its own aspect ratio, centred.
  bool preserveAspect = false;
  // Fill the whole rect at the sprite's own aspect ratio, centred, cutting off what spills over
  // (a backdrop on any screen shape). Simple images only.
  bool coverRect = false;

  // From the sprite library ("ui/button" is assets/sprites/ui/button.svg).
  void setSprite(std::string_view name);
  // Sizes the rect to the sprite's pixels (100 canvas units per sprite unit).
  void setNativeSize();

  // The part of `rect` the image covers, in the same units: up to 8 points with sprite-relative
  // uvs (v down). Quads come as bottom-left, bottom-right, top-right, top-left; radial fills as a
  // fan around points[0], the centre. Returns the point count, 0 when nothing shows.
  int shape(const Rect& rect, Vec2 points[8], Vec2 uvs[8]) const;

  void draw(UiDrawContext& ctx) override;
  const char* typeName() const override { return "Image"; }

 private:
  Rect drawnRect(const Rect& rect) const;
};

}  // namespace bk
