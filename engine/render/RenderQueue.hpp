#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Affine.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/render/Sprite.hpp"

namespace bk {

class FrameRecorder;

// Text alignment for world and screen text.
enum class TextAlign : uint8_t { Left, Center, Right };

// The draw items of one frame. World items are sorted by (sorting layer, order, submission);
// screen (interface) items are drawn after every world item, in submission order.
// Corners are given bottom-left, bottom-right, top-right, top-left.
//
// Texture coordinates passed in (uv, uvs) are relative to the sprite's own picture: {0, 0, 1, 1}
// is the whole sprite whatever atlas page it sits on (v down, so v0 is the top edge). Null uv
// means the whole sprite. The queue maps them into the atlas.
//
// Storage is kept across clear(), so a steady frame does not allocate.
class RenderQueue {
 public:
  // World space.
  // The sprite's rectangle (size and pivot) placed by the world matrix.
  void sprite(const Sprite& s, const Affine& world, Color c, int sortingLayer, int order);
  // Any quad; sprite null = solid colour. uv = {u0, v0, u1, v1}.
  void quad(const Sprite* s, const Vec3 corners[4], const float uv[4], Color c, int sortingLayer, int order);
  // A line strip of the given width; sprite null = solid colour, else stretched along the strip.
  void polyline(const Vec2* points, int count, float width, Color c, const Sprite* texture, int sortingLayer,
                int order);
  // The same with a width and a colour per point (line renderers taper and fade).
  void polyline(const Vec2* points, int count, const float* widths, const Color* colors, const Sprite* texture,
                int sortingLayer, int order);
  // Text with its baseline centre (or left/right end) at pos; height in world units (the font size).
  void text(std::string_view s, Vec3 pos, float height, Color c, TextAlign align, int sortingLayer, int order);
  void text(std::string_view s, Vec3 pos, float height, Color c, TextAlign align, int sortingLayer, int order,
            bool bold);

  // Screen space, in window pixels (origin top left, y down).
  void screenQuad(const Sprite* s, const Vec2 corners[4], const float uv[4], Color c);
  // A triangle fan (first point is the centre) with per-point texture coordinates: radial fills.
  void screenFan(const Sprite* s, const Vec2* points, const Vec2* uvs, int count, Color c);
  // Text whose box has its top-left corner at topLeft, wrapped at maxWidth (0 = no wrap, lines break
  // only at '\n'). With a maxWidth the lines are aligned inside that width; without one they are
  // aligned to each other inside the text's own box.
  void screenText(std::string_view s, Vec2 topLeft, float pixelHeight, Color c, TextAlign align, float maxWidth = 0);
  void screenText(std::string_view s, Vec2 topLeft, float pixelHeight, Color c, TextAlign align, float maxWidth,
                  bool bold);

  // Size in pixels of a text at the given pixel height (no wrap). Zero when no font is available.
  static Vec2 measureText(std::string_view s, float pixelHeight);
  static Vec2 measureText(std::string_view s, float pixelHeight, bool bold);

  // The camera a frame is drawn with. A live frame leaves it unset and the device follows the main
  // camera; a frame played back from a recording carries the camera it was recorded with.
  struct View {
    Vec2 centre;
    float halfHeight = 0;  // half the visible height in world units
  };
  void setView(View v) { view_ = v; }
  // Null for a live frame.
  const View* view() const { return view_.halfHeight > 0 ? &view_ : nullptr; }

  void clear();
  int itemCount() const;
  // Grows the storage up front (for scenes whose size is known).
  void reserve(size_t items, size_t vertices, size_t textBytes);

  // The render system reads the items through these.
  struct Vertex {
    Vec2 pos;  // world units for world items, pixels for screen items
    Vec2 uv;
    Color color;
  };
  struct Item {
    int texture = -1;  // -1 = solid colour
    int textId = -1;   // >= 0: a text item (rasterised by the device)
    int sortingLayer = 0, order = 0;
    uint32_t seq = 0;
    bool screen = false;
    uint32_t firstVertex = 0, vertexCount = 0;  // triangle list
    uint32_t firstIndex = 0, indexCount = 0;    // indices are relative to firstVertex
  };
  struct TextRun {
    std::string_view text;  // valid when read through texts(), until the next submission
    float pixelHeight = 0;  // for screen text; world text converts at draw time
    float worldHeight = 0;
    Vec3 anchor;  // world position or screen top-left
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;
    Color color;
    bool bold = false;
    uint32_t textOffset = 0, textLength = 0;  // the text's bytes in the queue's own storage
  };
  const std::vector<Item>& items() const { return items_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<TextRun>& texts() const;
  // The characters of a run, always valid until clear().
  std::string_view textOf(const TextRun& run) const;
  // Sorted draw order (indices into items()).
  const std::vector<uint32_t>& sorted();

 private:
  friend class FrameRecorder;  // copies frames out of the storage and back in as they are
  Item& push(bool screen, int texture, int layer, int order);
  TextRun& pushText(std::string_view s, bool screen, int layer, int order);
  void closeItem(Item& it);
  template <class WidthOf, class ColorOf>
  void strip(const Vec2* points, int count, WidthOf widthOf, ColorOf colorOf, const Sprite* texture, int sortingLayer,
             int order);
  void addVertex(Vec2 pos, Vec2 uv, Color c) { vertices_.push_back({pos, uv, c}); }
  std::vector<Item> items_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  mutable std::vector<TextRun> texts_;
  std::vector<char> textChars_;
  std::vector<uint32_t> order_;
  std::vector<int> scratchKept_;       // polyline: points left after dropping repeats
  std::vector<float> scratchLengths_;  // polyline: distance along the strip per kept point
  uint32_t seq_ = 0;
  View view_;
  mutable bool textViewsStale_ = false;
  bool sortedValid_ = false;
};

}  // namespace bk
