/*
 * Turns collider outlines into fixtures on one Box2D body. Corners and centres go through the
 * affine map first, then shapes that are degenerate in body space are counted in dropped_, and the
 * rest go to add, which creates the fixture and appends it to the caller's list. A plain box takes
 * a short path of its own and falls back to convex when it is thin or tiny. The body and the list
 * are held by pointer, so both must outlive the builder.
 */
#include "engine/physics/ShapeBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/ConvexDecomposition.hpp"

namespace bk {

namespace {
// Box2D welds corners closer than half a slop and asserts when fewer than three remain.
constexpr float kWeld = 0.6f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

}  // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, const float map[6], const b2FixtureDef& def, std::vector<b2Fixture*>& out)
    : body_(&body), def_(def), out_(&out) {
  // The map is copied, so the caller's array may be a temporary.
  std::copy(map, map + 6, m_);
}

Vec2 ShapeBuilder::map(Vec2 p) const { return {m_[0] * p.x + m_[1] * p.y + m_[4], m_[2] * p.x + m_[3] * p.y + m_[5]}; }

// Column lengths of the linear part, so rotation and mirroring drop out: {0, -3, 2, 0} gives (2,
// 3).
Vec2 ShapeBuilder::axisScale() const {
  return {std::sqrt(m_[0] * m_[0] + m_[2] * m_[2]), std::sqrt(m_[1] * m_[1] + m_[3] * m_[3])};
}

// CreateFixture clones the shape, which is why callers can pass one from their stack. The
// definition is copied so that def_ never keeps a pointer to it.
void ShapeBuilder::add(const b2Shape& s) {
  b2FixtureDef d = def_;
  d.shape = &s;
  out_->push_back(body_->CreateFixture(&d));
  ++built_;
}

void ShapeBuilder::convex(const Vec2* pts, int n) {
  thread_local std::vector<Vec2> mapped, hull;  // reused: no heap once they have grown
  mapped.resize(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) mapped[i] = map(pts[i]);
  ConvexDecomposition::convexHull(mapped.data(), n, kWeld, hull);
  if (hull.size() < 3 || ConvexDecomposition::signedArea(hull.data(), static_cast<int>(hull.size())) < kMinArea) {
    ++dropped_;
    return;
  }
  // A fan from the first corner keeps every piece convex.
  size_t m = hull.size();
  // Each piece is corner 0 plus a run of the outline, and the next run starts on the corner where
  // the last one ended, so no gap is left. With Box2D's usual limit of 8, a hull of 10 gives
  // 0,1..7 and then 0,7,8,9.
  for (size_t start = 1; start + 1 < m; start += b2_maxPolygonVertices - 2) {
    size_t end = std::min(m - 1, start + b2_maxPolygonVertices - 2);
    b2Vec2 piece[b2_maxPolygonVertices];
    int k = 0;
    piece[k++].Set(hull[0].x, hull[0].y);
    for (size_t i = start; i <= end; ++i) piece[k++].Set(hull[i].x, hull[i].y);
    Vec2 check[b2_maxPolygonVertices];
    for (int i = 0; i < k; ++i) check[i] = {piece[i].x, piece[i].y};
    // A single slice can be flat although the whole hull is not; only that slice is lost.
    if (k < 3 || ConvexDecomposition::signedArea(check, k) < kMinArea) {
      ++dropped_;
      continue;
    }
    b2PolygonShape poly;
    poly.Set(piece, k);
    add(poly);
  }
}

void ShapeBuilder::box(Vec2 c, Vec2 size) {
  Vec2 h = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  Vec2 corners[4] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
  // A box maps to a parallelogram, convex as it stands: pooled projectiles build theirs at every
  // spawn, so skip the hull search when every side and diagonal is clearly longer than a weld.
  Vec2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = map(corners[i]);
  Vec2 u = p[1] - p[0], v = p[3] - p[0];
  float area = u.x * v.y - u.y * v.x;
  auto apart = [](Vec2 a, Vec2 b) { return (a - b).sqrLength() > 4.f * kWeld * kWeld; };
  // A NaN or infinite corner makes the area non-finite, so it takes the slow path too.
  bool clear = std::isfinite(area) && std::fabs(area) >= 4.f * kMinArea;
  for (int i = 0; clear && i < 4; ++i) clear = apart(p[i], p[(i + 1) % 4]);
  if (!clear || !apart(p[0], p[2]) || !apart(p[1], p[3])) {
    // Passes the unmapped corners, because convex applies the map itself.
    convex(corners, 4);  // thin, tiny or broken: the careful path drops or welds it
    return;
  }
  // Swapping these two reverses the winding and keeps p[0] and p[2] opposite each other, which the
  // centroid below relies on.
  if (area < 0) std::swap(p[1], p[3]);  // mirrored: Box2D wants the corners counter-clockwise
  b2PolygonShape poly;
  // Set is bypassed, so count, vertices, normals and centroid must all be filled in here.
  poly.m_count = 4;
  for (int i = 0; i < 4; ++i) {
    poly.m_vertices[i].Set(p[i].x, p[i].y);
    Vec2 e = p[(i + 1) % 4] - p[i];
    // Turning a counter-clockwise edge to the right points outwards: the bottom edge (1, 0) gives
    // (0, -1).
    b2Vec2 n(e.y, -e.x);
    n.Normalize();
    poly.m_normals[i] = n;
  }
  poly.m_centroid.Set((p[0].x + p[2].x) * 0.5f, (p[0].y + p[2].y) * 0.5f);
  add(poly);
}

void ShapeBuilder::circle(Vec2 center, float radius) {
  Vec2 s = axisScale();
  circleInBodyUnits(center, std::fabs(radius) * std::max(s.x, s.y));
}

void ShapeBuilder::circleInBodyUnits(Vec2 center, float radius) {
  Vec2 c = map(center);
  // NaN compares false with the minimum, hence the separate finite test.
  if (!c.isFinite() || !std::isfinite(radius) || radius < kMinRadius) {
    ++dropped_;
    return;
  }
  b2CircleShape shape;
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = radius;
  add(shape);
}

void ShapeBuilder::polyline(const Vec2* pts, int n, bool loop) {
  std::vector<Vec2> v;
  v.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    Vec2 p = map(pts[i]);
    if (!p.isFinite()) {
      ++dropped_;
      continue;
    }
    // Near-duplicates are merged without being counted. The distance is to the last kept point, so
    // a run of tiny steps still yields a point once it has gone far enough.
    if (!v.empty() && (p - v.back()).length() <= 1.1f * b2_linearSlop) continue;
    v.push_back(p);
  }
  // A loop that repeats its first point at the end would otherwise close with a segment of almost
  // no length.
  if (loop && v.size() > 2 && (v.front() - v.back()).length() <= 1.1f * b2_linearSlop) v.pop_back();
  if (v.size() < 2) {
    ++dropped_;
    return;
  }
  // Three points give three segments as a loop and two when open. Two points give one either way,
  // since closing them would lay the same edge twice.
  size_t segments = loop && v.size() > 2 ? v.size() : v.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % v.size()];
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    add(edge);
  }
}

}  // namespace bk
