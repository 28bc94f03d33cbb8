/*
 * Turns a list of points into one tapered, colour-graded polyline in the render queue. The setters
 * edit points_; submit converts them to flat world positions, measures the strip, works out a
 * width and colour for each point and passes the scratch arrays to the queue. Enabling the
 * component adds it to RenderSystem, and disabling it takes it out again.
 */
#include "engine/render/LineRenderer.hpp"

#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayers.hpp"

namespace bk {

void LineRenderer::setPositionCount(int n) { points_.resize(n > 0 ? static_cast<size_t>(n) : 0); }

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i < 0 || i >= positionCount()) {
    if (!reportedIndex_) {
      reportedIndex_ = true;
      std::fprintf(stderr, "LineRenderer on '%s': setPosition(%d) is outside positionCount %d; ignored\n",
                   gameObject().name().c_str(), i, positionCount());
    }
    return;
  }
  points_[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
  return (i >= 0 && i < positionCount()) ? points_[static_cast<size_t>(i)] : Vec3{};
}

void LineRenderer::setPositions(const Vec3* points, int count) {
  if (!points || count <= 0) {
    points_.clear();
    return;
  }
  points_.assign(points, points + count);
}

void LineRenderer::setSortingLayerName(std::string_view name) { sortingLayer = SortingLayers::id(name); }

void LineRenderer::submit(RenderQueue& queue) {
  const size_t n = points_.size();
  if (n < 2) return;
  world_.resize(n);
  widths_.resize(n);
  colors_.resize(n);
  const Affine* m = useWorldSpace ? nullptr : &transform().localToWorld();
  float total = 0;
  // Distances are measured after the transform, so the gradient follows the length in the world
  // even on a scaled object.
  for (size_t i = 0; i < n; ++i) {
    world_[i] = (m ? m->apply(points_[i]) : points_[i]).xy();
    if (i > 0) total += Vec2::distance(world_[i - 1], world_[i]);
    widths_[i] = total;  // distance along the strip for now
  }
  for (size_t i = 0; i < n; ++i) {
    // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1, so widths from 0.1 to 0.5 pass through
    // 0.2. When all points coincide, total is 0 and t follows the index instead.
    float t = total > 0 ? widths_[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    widths_[i] = startWidth + (endWidth - startWidth) * t;
    colors_[i] = Color::lerp(startColor, endColor, t);
  }
  queue.polyline(world_.data(), static_cast<int>(n), widths_.data(), colors_.data(), texture, sortingLayer,
                 sortingOrder);
}

void LineRenderer::onEnable() { RenderSystem::add(this); }

void LineRenderer::onDisable() { RenderSystem::remove(this); }

}  // namespace bk
