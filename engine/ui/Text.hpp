#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/RenderQueue.hpp"
#include "engine/ui/Graphic.hpp"

namespace bk {

// A label laid out in the element's rect: font size in canvas units, horizontal and vertical
// alignment, optional wrapping at the rect's width. Text stays upright when the element turns.
// Not a raycast target unless asked, so labels over the play field do not swallow taps.
class Text : public Graphic {
 public:
  enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

  float fontSize = 40;
  TextAlign alignment = TextAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool wrap = true;
  bool bold = false;
  // Without wrapping: a line wider than the rect is drawn smaller until it fits.
  bool shrinkToFit = false;

  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void setText(std::string_view s);

  // Height in pixels of the laid-out text at this pixel size and wrap width (0 = no wrap).
  float measuredHeight(float pixelHeight, float maxWidth);
  // Where the letters go, in screen pixels, for a rect drawn as the upright box of that size
  // around `centre` at `pixelHeight` (the font size in pixels, before any shrinking to fit).
  Rect inkBox(Vec2 centre, Vec2 box, float pixelHeight);

  void draw(UiDrawContext& ctx) override;
  const char* typeName() const override { return "Text"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  std::string text_;
  // Measuring goes through the font, so the last layout is kept until something changes.
  uint32_t version_ = 1, measuredVersion_ = 0;
  float measuredPx_ = 0, measuredMaxWidth_ = 0, measuredWidth_ = 0, measuredHeight_ = 0;
  bool measuredBold_ = false;
  // The shrunk size last worked out, for this version, requested size and rect width.
  uint32_t fitVersion_ = 0;
  float fitFromPx_ = 0, fitWidth_ = 0, fitPx_ = 0;
  bool fitBold_ = false;
  void measure(float pixelHeight, float maxWidth);
  float fittedSize(float pixelHeight, float width);
  // The pixel size after shrinking to fit a box this wide.
  float drawnSize(float pixelHeight, float boxWidth);
};

}  // namespace bk
