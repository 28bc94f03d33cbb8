#include "engine/ui/Text.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace bk {

void Text::setText(std::string_view s) {
  if (s == text_) return;
  text_.assign(s.begin(), s.end());
  ++version_;
}

void Text::measure(float px, float maxWidth) {
  if (measuredVersion_ == version_ && measuredPx_ == px && measuredMaxWidth_ == maxWidth && measuredBold_ == bold)
    return;
  measuredVersion_ = version_;
  measuredPx_ = px;
  measuredMaxWidth_ = maxWidth;
  measuredBold_ = bold;
  float lineHeight = RenderQueue::measureText("Ag", px, bold).y;
  if (lineHeight <= 0) lineHeight = px * 1.2f;  // no font: an estimate keeps the layout sane
  // Greedy word wrap like the renderer's: break before the word that would overflow.
  std::string_view all = text_;
  int lines = 0;
  float widest = 0;
  size_t lineStart = 0;
  while (lineStart <= all.size()) {
    size_t lineEnd = all.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = all.size();
    std::string_view para = all.substr(lineStart, lineEnd - lineStart);
    size_t from = 0;
    do {
      size_t end = para.size();
      if (maxWidth > 0) {
        size_t fit = std::string_view::npos;
        size_t pos = from;
        while (pos <= para.size()) {
          size_t sp = para.find(' ', pos);
          size_t wordEnd = sp == std::string_view::npos ? para.size() : sp;
          if (RenderQueue::measureText(para.substr(from, wordEnd - from), px, bold).x > maxWidth &&
              fit != std::string_view::npos)
            break;
          fit = wordEnd;
          if (sp == std::string_view::npos) break;
          pos = sp + 1;
        }
        end = fit == std::string_view::npos ? para.size() : fit;
      }
      widest = std::max(widest, RenderQueue::measureText(para.substr(from, end - from), px, bold).x);
      ++lines;
      from = end;
      while (from < para.size() && para[from] == ' ') ++from;
    } while (from < para.size());
    lineStart = lineEnd + 1;
  }
  measuredWidth_ = widest;
  measuredHeight_ = static_cast<float>(lines) * lineHeight;
}

float Text::measuredHeight(float px, float maxWidth) {
  measure(px, maxWidth);
  return measuredHeight_;
}

float Text::fittedSize(float px, float width) {
  if (fitVersion_ == version_ && fitFromPx_ == px && fitWidth_ == width && fitBold_ == bold) return fitPx_;
  fitVersion_ = version_;
  fitFromPx_ = px;
  fitWidth_ = width;
  fitBold_ = bold;
  fitPx_ = px;
  if (!(width > 0)) return fitPx_;
  // Glyph sizes do not scale exactly with the font size: step down until the line fits.
  for (int i = 0; i < 8 && fitPx_ >= 1; ++i) {
    float w = RenderQueue::measureText(text_, fitPx_, bold).x;
    if (w <= width) break;
    fitPx_ = std::min(fitPx_ - 0.5f, fitPx_ * width / w);
  }
  return fitPx_;
}

float Text::drawnSize(float px, float boxWidth) { return shrinkToFit && !wrap ? fittedSize(px, boxWidth) : px; }

Rect Text::inkBox(Vec2 centre, Vec2 box, float px) {
  px = drawnSize(px, box.x);
  float maxWidth = wrap ? box.x : 0.f;
  measure(px, maxWidth);
  Vec2 topLeft = centre - box * 0.5f;
  // Wrapped lines are aligned inside the box as unwrapped text is, so the letters sit the same way.
  float x = topLeft.x;
  if (alignment == TextAlign::Center) x += (box.x - measuredWidth_) * 0.5f;
  if (alignment == TextAlign::Right) x += box.x - measuredWidth_;
  float y = topLeft.y;
  if (verticalAlignment == VerticalAlign::Middle) y += (box.y - measuredHeight_) * 0.5f;
  if (verticalAlignment == VerticalAlign::Bottom) y += box.y - measuredHeight_;
  return {x, y, measuredWidth_, measuredHeight_};
}

void Text::draw(UiDrawContext& ctx) {
  if (text_.empty()) return;
  const Rect& r = ctx.rect();
  Vec2 scale = ctx.pixelScale();
  float px = fontSize * scale.y;
  if (px < 1) return;
  // The box stays upright around the rect's centre whatever the rotation.
  Vec2 box{r.width * scale.x, r.height * scale.y};
  Vec2 centre = ctx.toScreen(r.center());
  Rect ink = inkBox(centre, box, px);
  px = drawnSize(px, box.x);
  if (px < 1) return;
  // Wrapped lines are aligned by the renderer inside the box's width.
  float x = wrap ? centre.x - box.x * 0.5f : ink.x;
  ctx.text(text_, {x, ink.y}, box, px, drawColor(), alignment, wrap ? box.x : 0.f, bold);
}

bool Text::snapshot(nlohmann::json& out) const {
  out = {{"name", gameObject().name()}, {"text", text_}};
  return true;
}

}  // namespace bk
