/*
 * Turns shapes in an element's local units into screen-pixel draws on the queue, applying the
 * node's alpha and clip rect. begin selects the node and its world matrix, which the later calls
 * read, so it must come first for each element. Quads and fans that need cutting meet in
 * clippedFan; text is only kept or dropped whole.
 */
#include "engine/ui/UiDrawContext.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace bk {

namespace {

// A convex shape gains at most one point per clip edge, so a quad ends with at most 4 + 4 = 8.
constexpr int kMaxClipPoints = 16;

struct ClipPoint {
  Vec2 p, uv;
};

// One Sutherland-Hodgman pass against the half plane sign * (p[axis] - edge) >= 0.
int clipAgainst(const ClipPoint* in, int n, ClipPoint* out, int axis, float edge, float sign) {
  int m = 0;
  auto inside = [&](const ClipPoint& c) { return sign * ((axis ? c.p.y : c.p.x) - edge) >= 0; };
  for (int i = 0; i < n; ++i) {
    const ClipPoint& a = in[i];
    const ClipPoint& b = in[(i + 1) % n];
    bool ina = inside(a), inb = inside(b);
    if (ina && m < kMaxClipPoints) out[m++] = a;
    if (ina != inb && m < kMaxClipPoints) {
      // The ends lie on different sides, so da - db is not zero. From x = -10 to x = 30 against
      // edge 0, t = -10 / -40 = 0.25, and the uv is cut at the same fraction.
      float da = (axis ? a.p.y : a.p.x) - edge, db = (axis ? b.p.y : b.p.x) - edge;
      float t = da / (da - db);
      out[m++] = {Vec2::lerp(a.p, b.p, t), Vec2::lerp(a.uv, b.uv, t)};
    }
  }
  return m;
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

// Keeps pointers, not copies: the node and its transform must outlive the draws that follow.
void UiDrawContext::begin(const UiNode& node) {
  node_ = &node;
  world_ = &node.object->transform().localToWorld();
}

Vec2 UiDrawContext::toScreen(Vec2 local) const { return Canvas::worldToScreen(world_->apply({local, 0})); }

// Column lengths give the scale without the rotation.
Vec2 UiDrawContext::pixelScale() const { return {world_->column(0).xy().length(), world_->column(1).xy().length()}; }

void UiDrawContext::quad(const Sprite* s, const Vec2 local[4], const float uv[4], Color c) {
  c = withAlpha(c, node_->alpha);
  if (c.a <= 0) return;
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = toScreen(local[i]);
  if (!node_->clipped) {
    queue_->screenQuad(s, px, uv, c);
    return;
  }
  static constexpr float kWhole[4] = {0, 0, 1, 1};
  const float* q = uv ? uv : kWhole;
  // The four floats are two opposite corners. The whole range {0, 0, 1, 1} expands to (0,1),
  // (1,1), (1,0), (0,0), matching the order of the points.
  const Vec2 uvs[4] = {{q[0], q[3]}, {q[2], q[3]}, {q[2], q[1]}, {q[0], q[1]}};
  const Rect& k = node_->clip;
  bool inside = true;
  for (int i = 0; i < 4; ++i) inside = inside && k.contains(px[i]);
  if (inside) queue_->screenQuad(s, px, uv, c);
  else clippedFan(s, px, uvs, 4, c);
}

void UiDrawContext::fan(const Sprite* s, const Vec2* local, const Vec2* uvs, int count, Color c) {
  c = withAlpha(c, node_->alpha);
  // The upper limit protects the fixed px array; a larger fan is not drawn at all.
  if (c.a <= 0 || count < 3 || count > kMaxClipPoints) return;
  Vec2 px[kMaxClipPoints];
  for (int i = 0; i < count; ++i) px[i] = toScreen(local[i]);
  if (!node_->clipped) {
    queue_->screenFan(s, px, uvs, count, c);
    return;
  }
  // A fan need not be convex (a radial fill past half), so clip it one triangle at a time.
  static const Vec2 kCentre[kMaxClipPoints] = {};
  // Clipping interpolates uvs, so a null array needs zeros to read.
  const Vec2* uv = uvs ? uvs : kCentre;
  for (int i = 1; i + 1 < count; ++i) {
    const Vec2 tp[3] = {px[0], px[i], px[i + 1]};
    const Vec2 tu[3] = {uv[0], uv[i], uv[i + 1]};
    clippedFan(s, tp, tu, 3, c);
  }
}

void UiDrawContext::clippedFan(const Sprite* s, const Vec2* pts, const Vec2* uvs, int count, Color c) {
  ClipPoint a[kMaxClipPoints], b[kMaxClipPoints];
  int n = std::min(count, kMaxClipPoints);
  for (int i = 0; i < n; ++i) a[i] = {pts[i], uvs[i]};
  const Rect& k = node_->clip;
  // Each pass reads what the last one wrote, swapping the buffers; after four passes the result is
  // back in a.
  n = clipAgainst(a, n, b, 0, k.x, 1);
  n = clipAgainst(b, n, a, 0, k.xMax(), -1);
  n = clipAgainst(a, n, b, 1, k.y, 1);
  n = clipAgainst(b, n, a, 1, k.yMax(), -1);
  if (n < 3) return;
  Vec2 p[kMaxClipPoints], u[kMaxClipPoints];
  for (int i = 0; i < n; ++i) p[i] = a[i].p, u[i] = a[i].uv;
  queue_->screenFan(s, p, u, n, c);
}

void UiDrawContext::text(std::string_view s, Vec2 topLeftPx, Vec2 boxSizePx, float pixelHeight, Color c,
                         TextAlign align, float maxWidth, bool bold) {
  c = withAlpha(c, node_->alpha);
  if (c.a <= 0 || s.empty() || pixelHeight <= 0) return;
  // Text is not cut at the mask: it is skipped when its box's centre lies outside, otherwise drawn
  // whole, even where it overhangs.
  if (node_->clipped && !node_->clip.contains(topLeftPx + boxSizePx * 0.5f)) return;
  queue_->screenText(s, topLeftPx, pixelHeight, c, align, maxWidth, bold);
}

}  // namespace bk
