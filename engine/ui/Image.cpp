#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace bk {

namespace {

// Sprite art is authored at 100 pixels per sprite unit; a canvas unit is a reference pixel.
constexpr float kCanvasUnitsPerSpriteUnit = 100.f;

// The point where a ray from the centre of the square [-1, 1]^2 at this angle leaves it.
Vec2 squareEdge(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d / m;
}

}  // namespace

void Image::setSprite(std::string_view name) { sprite = &SpriteLibrary::get(name); }

void Image::setNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  rt->setSize({sprite->width * kCanvasUnitsPerSpriteUnit, sprite->height * kCanvasUnitsPerSpriteUnit});
}

Rect Image::drawnRect(const Rect& r) const {
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.height <= 0) return r;
  float aspect = sprite->width / sprite->height;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

int Image::shape(const Rect& rect, Vec2 pts[8], Vec2 uvs[8]) const {
  Rect r = drawnRect(rect);
  if (r.width <= 0 || r.height <= 0) return 0;
  float f = type == Type::Filled ? Mathf::clamp01(fillAmount) : 1.f;
  if (f <= 0) return 0;
  // Positions in fractions of the rect; the uv is the same fraction with v running down.
  auto put = [&](int i, float nx, float ny) {
    pts[i] = {r.x + nx * r.width, r.y + ny * r.height};
    uvs[i] = {nx, 1 - ny};
  };
  auto quad = [&](float x0, float y0, float x1, float y1) {
    put(0, x0, y0), put(1, x1, y0), put(2, x1, y1), put(3, x0, y1);
    return 4;
  };
  if (coverRect && type == Type::Simple && sprite && sprite->width > 0 && sprite->height > 0) {
    // The rect keeps its place; the picture's middle part of the rect's shape is drawn in it.
    float k = (r.width / r.height) / (sprite->width / sprite->height);
    float du = k < 1 ? (1 - k) * 0.5f : 0.f, dv = k > 1 ? (1 - 1 / k) * 0.5f : 0.f;
    quad(0, 0, 1, 1);
    for (int i = 0; i < 4; ++i) uvs[i] = {du + uvs[i].x * (1 - 2 * du), dv + uvs[i].y * (1 - 2 * dv)};
    return 4;
  }
  if (f >= 1 || type == Type::Simple) return quad(0, 0, 1, 1);
  switch (fillMethod) {
    case FillMethod::Horizontal: return fillOrigin == 1 ? quad(1 - f, 0, 1, 1) : quad(0, 0, f, 1);
    case FillMethod::Vertical: return fillOrigin == 1 ? quad(0, 1 - f, 1, 1) : quad(0, 0, 1, f);
    case FillMethod::Radial360: {
      // Swept in the rect's own square space, so a quarter turn covers a quarter of the rect.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      float start = kStart[(fillOrigin % 4 + 4) % 4];
      float dir = fillClockwise ? -1.f : 1.f;
      float sweep = f * 360.f;
      auto edge = [&](int i, float rel) {
        Vec2 e = squareEdge(start + dir * rel);
        put(i, (e.x + 1) * 0.5f, (e.y + 1) * 0.5f);
      };
      put(0, 0.5f, 0.5f);
      int n = 1;
      edge(n++, 0);
      // The origin is an edge's midpoint, so the corners lie 45 degrees past it, then every 90.
      for (float corner = 45; corner < sweep; corner += 90) edge(n++, corner);
      edge(n++, sweep);
      return n;
    }
  }
  return 0;
}

void Image::draw(UiDrawContext& ctx) {
  Vec2 pts[8], uvs[8];
  int n = shape(ctx.rect(), pts, uvs);
  if (n == 0) return;
  bool radial = type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1;
  if (!radial) {
    const float uv[4] = {uvs[0].x, uvs[2].y, uvs[2].x, uvs[0].y};
    ctx.quad(sprite, pts, uv, drawColor());
  } else {
    ctx.fan(sprite, pts, uvs, n, drawColor());
  }
}

}  // namespace bk
