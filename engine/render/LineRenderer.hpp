#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Sprite.hpp"

namespace bk {

// A strip through points, with width and colour running from start to end along its length.
// Points are world positions, or local to the object when useWorldSpace is off. Widths are in
// world units and do not scale with the object. The texture, if any, is stretched along the strip.
class LineRenderer : public Component, public Drawable {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor, endColor;
  const Sprite* texture = nullptr;
  int sortingLayer = 0;
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points start at the origin.
  void setPositionCount(int n);
  // An index outside [0, positionCount) is reported once and ignored.
  void setPosition(int i, Vec3 p);
  Vec3 getPosition(int i) const;
  void setPositions(const Vec3* points, int count);
  void setWidth(float start, float end) { startWidth = start, endWidth = end; }
  void setColors(Color start, Color end) { startColor = start, endColor = end; }
  void setSortingLayerName(std::string_view name);

  void submit(RenderQueue& queue) override;
  void onEnable() override;
  void onDisable() override;
  const char* typeName() const override { return "LineRenderer"; }

 private:
  std::vector<Vec3> points_;
  // Per-frame scratch, kept between frames.
  std::vector<Vec2> world_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
  bool reportedIndex_ = false;
};

}  // namespace bk
