#pragma once
#include <vector>

#include "engine/core/Vec2.hpp"

namespace bk {

// Turns the outline of a simple polygon (a sprite outline, either winding) into convex pieces of
// at most `maxVertices` corners: ear clipping, then merging neighbouring pieces while the union
// stays convex and small enough. Box2D only takes convex polygons of up to 8 corners.
class ConvexDecomposition {
 public:
  // False for outlines that are degenerate or cross themselves; callers fall back to the hull.
  static bool decompose(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces);
  // Counter-clockwise hull without collinear corners; points closer than `weld` count as one.
  static void convexHull(const Vec2* pts, int n, float weld, std::vector<Vec2>& hull);
  // Positive for counter-clockwise outlines.
  static float signedArea(const Vec2* pts, int n);
};

}  // namespace bk
