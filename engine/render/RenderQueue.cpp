/*
 * Collects drawing as flat arrays: a submission appends an item that refers to its own range of
 * vertices_ and indices_, or to a text run whose characters sit in textChars_. push opens an item,
 * the geometry is appended, and closeItem records the counts, so one item must be closed before
 * the next is opened. sorted gives the drawing order as a list of item indices and leaves the
 * items where they are. clear empties the queue for reuse.
 */
#include "engine/render/RenderQueue.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/FontLibrary.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace bk {

namespace {

// Sprite-relative texture coordinates to the atlas page.
Vec2 atlasUv(const Sprite* s, float u, float v) {
  // Without a sprite the result is a filler, as the device paints such items with its own white
  // coordinates. Otherwise u and v run across the sprite's part of the page: u = 0.5 on a sprite
  // spanning 0.25 to 0.5 gives 0.375.
  if (!s) return {0, 0};
  return {s->u0 + u * (s->u1 - s->u0), s->v0 + v * (s->v1 - s->v0)};
}

// Every submission asks for the texture before the coordinates: a sprite is rasterised here, on
// its first draw. kNotRasterised: the frame's time for rasterising is spent, the item waits for a
// later frame.
int textureOf(const Sprite* s) {
  if (!s) return -1;
  if (s->texture == Sprite::kNotRasterised) SpriteLibrary::prepareForDraw(*s);
  return s->texture;
}

// Quads split along the bottom-right/top-left diagonal: SDL's software renderer recognises this
// pattern as a rectangle and blits it, about twice as fast as two rasterised triangles.
constexpr std::initializer_list<int> kQuad = {0, 1, 3, 1, 2, 3};

// Sharper turns than this (cosine of half the turn) get a bevel instead of a long miter.
constexpr float kMiterLimitCos = 0.5f;

}  // namespace

// Opens an item at the current ends of the vertex and index arrays. The reference points into
// items_, so the next push may invalidate it.
RenderQueue::Item& RenderQueue::push(bool screen, int texture, int layer, int order) {
  Item& it = items_.emplace_back();
  it.texture = texture;
  it.sortingLayer = layer;
  it.order = order;
  it.seq = seq_++;
  it.screen = screen;
  it.firstVertex = static_cast<uint32_t>(vertices_.size());
  it.firstIndex = static_cast<uint32_t>(indices_.size());
  sortedValid_ = false;
  return it;
}

// Whatever was appended since push belongs to this item. Text appends no geometry and ends up with
// counts of 0.
void RenderQueue::closeItem(Item& it) {
  it.vertexCount = static_cast<uint32_t>(vertices_.size()) - it.firstVertex;
  it.indexCount = static_cast<uint32_t>(indices_.size()) - it.firstIndex;
}

void RenderQueue::sprite(const Sprite& s, const Affine& world, Color c, int sortingLayer, int order) {
  // The pivot is the fraction of the sprite that lands on the object's origin: (0.5, 0) on a
  // sprite 2 wide and 3 high gives corners from (-1, 0) to (1, 3).
  float x0 = -s.pivot.x * s.width, x1 = (1.f - s.pivot.x) * s.width;
  float y0 = -s.pivot.y * s.height, y1 = (1.f - s.pivot.y) * s.height;
  Vec3 corners[4] = {world.apply({x0, y0, 0}), world.apply({x1, y0, 0}), world.apply({x1, y1, 0}),
                     world.apply({x0, y1, 0})};
  quad(&s, corners, nullptr, c, sortingLayer, order);
}

void RenderQueue::quad(const Sprite* s, const Vec3 corners[4], const float uv[4], Color c, int sortingLayer,
                       int order) {
  static constexpr float kWhole[4] = {0, 0, 1, 1};
  const float* q = uv ? uv : kWhole;
  const int tex = textureOf(s);
  // Checked before push, so a sprite that is not ready leaves no empty item behind.
  if (tex == Sprite::kNotRasterised) return;
  Item& it = push(false, tex, sortingLayer, order);
  // uv holds left, top, right, bottom. The corners start at the bottom left and run anticlockwise,
  // so the first two take q[3], the bottom edge.
  addVertex(corners[0].xy(), atlasUv(s, q[0], q[3]), c);
  addVertex(corners[1].xy(), atlasUv(s, q[2], q[3]), c);
  addVertex(corners[2].xy(), atlasUv(s, q[2], q[1]), c);
  addVertex(corners[3].xy(), atlasUv(s, q[0], q[1]), c);
  indices_.insert(indices_.end(), kQuad);
  closeItem(it);
}

void RenderQueue::polyline(const Vec2* points, int count, float width, Color c, const Sprite* texture, int sortingLayer,
                           int order) {
  if (count < 2 || !points) return;
  strip(
      points, count, [width](int) { return width; }, [c](int) { return c; }, texture, sortingLayer, order);
}

void RenderQueue::polyline(const Vec2* points, int count, const float* widths, const Color* colors,
                           const Sprite* texture, int sortingLayer, int order) {
  if (count < 2 || !points || !widths || !colors) return;
  strip(
      points, count, [widths](int i) { return widths[i]; }, [colors](int i) { return colors[i]; }, texture,
      sortingLayer, order);
}

// Builds pairs of vertices on either side of the line and joins neighbouring pairs with two
// triangles. widthOf and colorOf take an index into the caller's points, so widths and colours
// stay matched after repeated points are dropped.
template <class WidthOf, class ColorOf>
void RenderQueue::strip(const Vec2* points, int count, WidthOf widthOf, ColorOf colorOf, const Sprite* texture,
                        int sortingLayer, int order) {
  scratchKept_.clear();
  scratchLengths_.clear();
  float total = 0;
  for (int i = 0; i < count; ++i) {
    if (!scratchKept_.empty()) {
      // Measured from the last kept point, not the one just before, so many tiny steps still
      // produce a point once they add up.
      float d = Vec2::distance(points[scratchKept_.back()], points[i]);
      if (d < 1e-6f) continue;  // a repeated point has no direction
      total += d;
    }
    scratchKept_.push_back(i);
    scratchLengths_.push_back(total);
  }
  const int n = static_cast<int>(scratchKept_.size());
  if (n < 2) return;

  const int tex = textureOf(texture);
  if (tex == Sprite::kNotRasterised) return;
  Item& it = push(false, tex, sortingLayer, order);
  auto dir = [&](int seg) { return (points[scratchKept_[seg + 1]] - points[scratchKept_[seg]]).normalized(); };
  auto normalOf = [](Vec2 d) { return Vec2{-d.y, d.x}; };
  int pairs = 0;
  // pairs, not k, numbers the vertices, because a bevel emits two pairs at one point.
  auto emitPair = [&](int k, Vec2 offset) {
    int src = scratchKept_[k];
    float u = total > 0 ? scratchLengths_[k] / total : 0.f;
    Vec2 p = points[src];
    Color c = colorOf(src);
    addVertex(p + offset, atlasUv(texture, u, 0.f), c);
    addVertex(p - offset, atlasUv(texture, u, 1.f), c);
    if (pairs > 0) {
      int a = 2 * (pairs - 1), b = 2 * pairs;  // left/right of the previous and this pair
      // Indices are relative to the item: the first two pairs are vertices 0, 1 and 2, 3, which
      // give triangles 0 1 2 and 1 3 2.
      indices_.insert(indices_.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    ++pairs;
  };
  for (int k = 0; k < n; ++k) {
    float hw = widthOf(scratchKept_[k]) * 0.5f;
    if (k == 0) {
      emitPair(k, normalOf(dir(0)) * hw);
    } else if (k == n - 1) {
      emitPair(k, normalOf(dir(n - 2)) * hw);
    } else {
      Vec2 n0 = normalOf(dir(k - 1)), n1 = normalOf(dir(k));
      Vec2 m = (n0 + n1).normalized();
      // m points along the middle of the two normals. Dividing hw by cosHalf keeps both edges at
      // full width through the corner: a right-angle turn has cosHalf 0.707, so the offset grows
      // to 1.41 hw. The limit of 0.5 caps that growth at twice hw, reached at a turn of 120
      // degrees.
      float cosHalf = Vec2::dot(m, n1);
      if (cosHalf > kMiterLimitCos) {
        emitPair(k, m * (hw / cosHalf));
      } else {
        // Bevel: end the incoming segment square and start the outgoing one square; the quad
        // between the two pairs fills the wedge on the outer side.
        emitPair(k, n0 * hw);
        emitPair(k, n1 * hw);
      }
    }
  }
  closeItem(it);
}

// Copies the characters into textChars_ and records them by offset and length, which stay valid
// when that array moves as it grows. The caller fills in the other fields before adding more text,
// which may move the returned run.
RenderQueue::TextRun& RenderQueue::pushText(std::string_view s, bool screen, int layer, int order) {
  Item& it = push(screen, -1, layer, order);
  it.textId = static_cast<int>(texts_.size());
  closeItem(it);
  TextRun& run = texts_.emplace_back();
  run.textOffset = static_cast<uint32_t>(textChars_.size());
  run.textLength = static_cast<uint32_t>(s.size());
  textChars_.insert(textChars_.end(), s.begin(), s.end());
  textViewsStale_ = true;
  return run;
}

void RenderQueue::text(std::string_view s, Vec3 pos, float height, Color c, TextAlign align, int sortingLayer,
                       int order) {
  text(s, pos, height, c, align, sortingLayer, order, false);
}

void RenderQueue::text(std::string_view s, Vec3 pos, float height, Color c, TextAlign align, int sortingLayer,
                       int order, bool bold) {
  // The device recognises world text by a worldHeight above 0, so a height of 0 must not get
  // through.
  if (s.empty() || height <= 0) return;
  TextRun& run = pushText(s, false, sortingLayer, order);
  run.worldHeight = height;
  run.anchor = pos;
  run.align = align;
  run.color = c;
  run.bold = bold;
}

void RenderQueue::screenQuad(const Sprite* s, const Vec2 corners[4], const float uv[4], Color c) {
  static constexpr float kWhole[4] = {0, 0, 1, 1};
  const float* q = uv ? uv : kWhole;
  const int tex = textureOf(s);
  if (tex == Sprite::kNotRasterised) return;
  // Layer and order are plain zeros because sorted does not compare them for screen items.
  Item& it = push(true, tex, 0, 0);
  addVertex(corners[0], atlasUv(s, q[0], q[3]), c);
  addVertex(corners[1], atlasUv(s, q[2], q[3]), c);
  addVertex(corners[2], atlasUv(s, q[2], q[1]), c);
  addVertex(corners[3], atlasUv(s, q[0], q[1]), c);
  indices_.insert(indices_.end(), kQuad);
  closeItem(it);
}

void RenderQueue::screenFan(const Sprite* s, const Vec2* points, const Vec2* uvs, int count, Color c) {
  if (count < 3 || !points) return;
  const int tex = textureOf(s);
  if (tex == Sprite::kNotRasterised) return;
  Item& it = push(true, tex, 0, 0);
  for (int i = 0; i < count; ++i) {
    // Without uvs every point samples the middle of the sprite, which gives an even fill.
    Vec2 uv = uvs ? uvs[i] : Vec2{0.5f, 0.5f};
    addVertex(points[i], atlasUv(s, uv.x, uv.y), c);
  }
  // All triangles share point 0, which suits a convex outline: five points give 0 1 2, 0 2 3 and 0
  // 3 4.
  for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  closeItem(it);
}

void RenderQueue::screenText(std::string_view s, Vec2 topLeft, float pixelHeight, Color c, TextAlign align,
                             float maxWidth) {
  screenText(s, topLeft, pixelHeight, c, align, maxWidth, false);
}

void RenderQueue::screenText(std::string_view s, Vec2 topLeft, float pixelHeight, Color c, TextAlign align,
                             float maxWidth, bool bold) {
  if (s.empty() || pixelHeight <= 0) return;
  TextRun& run = pushText(s, true, 0, 0);
  run.pixelHeight = pixelHeight;
  run.anchor = Vec3(topLeft, 0);
  run.align = align;
  // A width of 0 means the text is not wrapped.
  run.maxWidth = maxWidth > 0 ? maxWidth : 0;
  run.color = c;
  run.bold = bold;
}

Vec2 RenderQueue::measureText(std::string_view s, float pixelHeight) { return measureText(s, pixelHeight, false); }

Vec2 RenderQueue::measureText(std::string_view s, float pixelHeight, bool bold) {
  return FontLibrary::measure(s, pixelHeight, bold);
}

void RenderQueue::clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  texts_.clear();
  textChars_.clear();
  order_.clear();
  seq_ = 0;
  view_ = View{};
  textViewsStale_ = false;
  sortedValid_ = false;
}

int RenderQueue::itemCount() const { return static_cast<int>(items_.size()); }

void RenderQueue::reserve(size_t items, size_t vertices, size_t textBytes) {
  items_.reserve(items);
  order_.reserve(items);
  vertices_.reserve(vertices);
  // A quad takes 6 indices for 4 vertices, so twice the vertex count covers quads with room to
  // spare. Long strips come close to 3 per vertex and may still make the array grow.
  indices_.reserve(vertices * 2);
  texts_.reserve(items / 4 + 1);
  textChars_.reserve(textBytes);
}

// The views are refreshed only when asked for, since adding text can move the characters they
// point to. They hold until more text is added or the queue is cleared.
const std::vector<RenderQueue::TextRun>& RenderQueue::texts() const {
  if (textViewsStale_) {
    for (TextRun& r : texts_) r.text = textOf(r);
    textViewsStale_ = false;
  }
  return texts_;
}

// Works from the offsets, not run.text, so it is right even while the views are stale. A run
// reaching past the stored characters gives an empty view.
std::string_view RenderQueue::textOf(const TextRun& run) const {
  if (run.textOffset + run.textLength > textChars_.size()) return {};
  return {textChars_.data() + run.textOffset, run.textLength};
}

// The order is kept until push or clear marks it stale, so repeated calls cost nothing.
const std::vector<uint32_t>& RenderQueue::sorted() {
  if (sortedValid_) return order_;
  order_.resize(items_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // seq is unique, so this total order is stable without stable_sort's buffer.
  auto less = [this](uint32_t a, uint32_t b) {
    const Item& x = items_[a];
    const Item& y = items_[b];
    // World items come first, so screen items are drawn over them. Among world items layer
    // outranks order: layer 0, order 9 is drawn before layer 1, order 0.
    if (x.screen != y.screen) return !x.screen;
    if (!x.screen) {
      if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
      if (x.order != y.order) return x.order < y.order;
    }
    return x.seq < y.seq;
  };
  // The linear check skips the sort when items were already submitted in drawing order.
  if (!std::is_sorted(order_.begin(), order_.end(), less)) std::sort(order_.begin(), order_.end(), less);
  sortedValid_ = true;
  return order_;
}

}  // namespace bk
