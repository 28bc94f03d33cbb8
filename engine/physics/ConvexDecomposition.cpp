/*
 * Splits a simple outline into convex pieces, or wraps loose points in a convex hull. decompose
 * cleans the outline, turns it counter-clockwise and hands it back whole when it is already
 * convex; otherwise it cuts off triangles and glues them together again across shared edges.
 * During cutting and gluing a polygon is a list of indices into one cleaned point array, so a
 * shared edge is found by comparing integers, not coordinates. When decompose returns false,
 * pieces is empty.
 */
#include "engine/physics/ConvexDecomposition.hpp"

#include <algorithm>
#include <cmath>

namespace bk {

namespace {

// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1. Tolerances compared with it are therefore areas (eps * eps), not lengths.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the border of the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
  return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

// Expects a counter-clockwise loop and looks for a right turn at each corner, wrapping at both
// ends. Turns flat within eps pass.
bool convexLoop(const std::vector<Vec2>& pts, const std::vector<int>& loop, float eps) {
  size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[loop[(i + n - 1) % n]], b = pts[loop[i]], c = pts[loop[(i + 1) % n]];
    if (cross(a, b, c) < -eps) return false;
  }
  return true;
}

// Index of the edge (u, v) in the loop, or -1.
int findEdge(const std::vector<int>& loop, int u, int v) {
  size_t n = loop.size();
  for (size_t i = 0; i < n; ++i)
    if (loop[i] == u && loop[(i + 1) % n] == v) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Shoelace sum. For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so the
// result is 1.
float ConvexDecomposition::signedArea(const Vec2* pts, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Leaves hull empty when fewer than three distinct finite points remain or when they lie on one
// line, so callers must check for that. The input must not point into hull, which is cleared
// before the input is read.
void ConvexDecomposition::convexHull(const Vec2* in, int n, float weld, std::vector<Vec2>& hull) {
  hull.clear();
  // Scratch kept between calls: pooled objects rebuild their shapes every time they come back.
  thread_local std::vector<Vec2> pts, h;
  pts.clear();
  float weld2 = weld * weld;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(in[i].x) || !std::isfinite(in[i].y)) continue;
    bool dup = false;
    for (Vec2 q : pts)
      if ((in[i] - q).sqrLength() < weld2) {
        dup = true;
        break;
      }
    if (!dup) pts.push_back(in[i]);
  }
  if (pts.size() < 3) return;
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Monotone chain; strict turns only, so collinear corners drop out.
  h.resize(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The way back starts at the last but one point, since the last already ends the lower chain.
  // The bound t keeps the pops from eating into that lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The way back ends on the starting point again, so the final entry is dropped. Points on one
  // line leave m at 2 and give no hull.
  size_t m = k > 0 ? k - 1 : 0;
  if (m >= 3) hull.assign(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(m));
}

bool ConvexDecomposition::decompose(const std::vector<Vec2>& outline, int maxVertices,
                                    std::vector<std::vector<Vec2>>& pieces) {
  pieces.clear();
  if (maxVertices < 3) maxVertices = 3;
  // Drop repeated and collinear corners; both break ear clipping and add nothing to the shape.
  std::vector<Vec2> pts;
  pts.reserve(outline.size());
  float extent = 0;
  for (Vec2 p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  }
  // The tolerance grows with the coordinates, as float spacing does: an extent of 50 gives 5e-5.
  float eps = std::max(extent, 1.f) * 1e-6f;
  for (Vec2 p : outline)
    if (pts.empty() || (p - pts.back()).sqrLength() > eps * eps) pts.push_back(p);
  while (pts.size() > 1 && (pts.front() - pts.back()).sqrLength() <= eps * eps) pts.pop_back();
  // Removing a corner gives its neighbours a new turn, which may now be flat, so the scan starts
  // over after each removal.
  for (bool again = true; again && pts.size() >= 3;) {
    again = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      size_t n = pts.size();
      Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
      if (std::fabs(cross(a, b, c)) <= eps * eps) {
        pts.erase(pts.begin() + static_cast<long>(i));
        again = true;
        break;
      }
    }
  }
  if (pts.size() < 3) return false;
  float area = signedArea(pts.data(), static_cast<int>(pts.size()));
  if (std::fabs(area) <= eps * eps) return false;
  // The ear test, convexLoop and the edge matching below all rely on counter-clockwise order.
  if (area < 0) std::reverse(pts.begin(), pts.end());
  const int n = static_cast<int>(pts.size());
  if (n > 1024) return false;  // not an outline anyone drew; the hull will do

  std::vector<int> all(n);
  for (int i = 0; i < n; ++i) all[i] = i;
  if (convexLoop(pts, all, eps * eps)) {
    pieces.push_back(pts);
    return true;
  }

  // Ear clipping.
  std::vector<std::vector<int>> polys;
  std::vector<int> idx = all;
  // Each round takes one corner out of idx or gives up, so the loop ends.
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      int p = idx[(i + m - 1) % m], c = idx[i], q = idx[(i + 1) % m];
      float turn = cross(pts[p], pts[c], pts[q]);
      if (std::fabs(turn) <= eps * eps) {  // flat corner left over from earlier clips
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex
      bool blocked = false;
      for (int j : idx) {
        if (j == p || j == c || j == q) continue;
        Vec2 v = pts[j];
        // An outline may touch itself, which puts two indices at the same position. Such a twin
        // lies on the triangle's border and would block a good ear.
        if (v == pts[p] || v == pts[c] || v == pts[q]) continue;
        if (inTriangle(v, pts[p], pts[c], pts[q], eps * eps)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      polys.push_back({p, c, q});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) return false;  // no ear: the outline crosses itself
  }
  if (idx.size() == 3 && cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > eps * eps) polys.push_back(idx);

  // Merge neighbours across their shared diagonal while the result stays convex and small.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const std::vector<int>& A = polys[i];
        const std::vector<int>& B = polys[j];
        // Two pieces share two corners, so triangles join to 3 + 3 - 2 = 4 corners.
        if (static_cast<int>(A.size() + B.size()) - 2 > maxVertices) continue;
        for (size_t e = 0; e < A.size(); ++e) {
          int u = A[e], v = A[(e + 1) % A.size()];
          // Both pieces run counter-clockwise, so their common edge appears in opposite
          // directions.
          int jb = findEdge(B, v, u);
          if (jb < 0) continue;
          std::vector<int> loop;
          for (size_t k = 0; k < A.size(); ++k) loop.push_back(A[(e + 1 + k) % A.size()]);  // v .. u
          // Adds B's corners without the shared two. A = {0, 1, 2} and B = {0, 2, 3} meet at u =
          // 2, v = 0: A gives 0, 1, 2 and B adds 3.
          for (size_t k = 0; k + 2 < B.size(); ++k) loop.push_back(B[(jb + 2 + k) % B.size()]);
          if (!convexLoop(pts, loop, eps * eps)) continue;
          polys[i] = std::move(loop);
          // This leaves A and B referring to changed or moved elements, so the scan must restart.
          polys.erase(polys.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
      }
    }
  }
  for (auto& poly : polys) {
    std::vector<Vec2> piece;
    piece.reserve(poly.size());
    for (int i : poly) piece.push_back(pts[i]);
    pieces.push_back(std::move(piece));
  }
  return !pieces.empty();
}

}  // namespace bk
