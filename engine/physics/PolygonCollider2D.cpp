/*
 * Turns an outline of points into Box2D shapes in two stages. Changing the points cuts the outline
 * into convex pieces in object space; building the shapes later adds the collider's offset and
 * passes either those pieces or, for an open outline, the points themselves to the ShapeBuilder.
 * Both branches refill scratch_, so its contents last for one shape.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include <cstdio>

#include <box2d/b2_settings.h>

#include "engine/physics/ConvexDecomposition.hpp"
#include "engine/physics/ShapeBuilder.hpp"

namespace bk {

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {
  decompose();
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  decompose();
  shapeChanged();
}

// The outline is not cut again here: the pieces depend on the points alone and are kept while it
// is open.
void PolygonCollider2D::setClosed(bool closed) {
  closed_ = closed;
  shapeChanged();
}

void PolygonCollider2D::decompose() {
  if (ConvexDecomposition::decompose(points_, b2_maxPolygonVertices, pieces_)) return;
  std::vector<Vec2> hull;
  ConvexDecomposition::convexHull(points_.data(), static_cast<int>(points_.size()), 1e-6f, hull);
  // Whatever the failed cut left is dropped, so the result is the hull as a single piece or
  // nothing.
  pieces_.clear();
  if (!hull.empty()) pieces_.push_back(std::move(hull));
  if (points_.size() < 3) return;  // an open line needs no pieces
  if (pieces_.empty())
    std::fprintf(stderr, "physics: PolygonCollider2D outline of %zu points has no area; it collides with nothing\n",
                 points_.size());
  else
    std::fprintf(stderr, "physics: PolygonCollider2D outline of %zu points crosses itself; using its convex hull\n",
                 points_.size());
}

void PolygonCollider2D::buildShapes(ShapeBuilder& out) const {
  if (!closed_) {
    scratch_.clear();
    for (Vec2 p : points_) scratch_.push_back(p + offset());
    out.polyline(scratch_.data(), static_cast<int>(scratch_.size()), false);
    return;
  }
  for (const auto& piece : pieces_) {
    scratch_.clear();
    for (Vec2 p : piece) scratch_.push_back(p + offset());
    out.convex(scratch_.data(), static_cast<int>(scratch_.size()));
  }
}

}  // namespace bk
