#pragma once
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Vec2.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class b2Shape;
class b2World;

namespace bk {

class Collider2D;

// Runs the world's shape and ray queries into buffers it keeps, so a query in a steady frame
// does not allocate. Results hold each collider once, triggers included.
class QueryCollector : private b2QueryCallback, private b2RayCastCallback {
 public:
  QueryCollector();

  // Colliders whose area contains the point (edges have no area).
  void point(const b2World& world, Vec2 p, int mask, bool firstOnly);
  // Colliders overlapping the shape placed at xf.
  void shape(const b2World& world, const b2Shape& s, const b2Transform& xf, int mask, bool firstOnly);
  // Hits along a..b sorted by fraction; a collider containing `a` is a hit at fraction 0.
  void ray(const b2World& world, Vec2 a, Vec2 b, int mask, bool closestOnly);
  // Wakes the moving bodies whose fixtures touch the box (after a static body was moved).
  void wake(const b2World& world, const b2AABB& box);

  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  const std::vector<RaycastHit2D>& hits() const { return hits_; }

 private:
  enum class Mode { Point, Shape, Wake };
  bool ReportFixture(b2Fixture* fixture) override;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
  bool accept(b2Fixture* f) const;
  void addCollider(Collider2D* c);

  Mode mode_ = Mode::Point;
  int mask_ = -1;
  bool first_ = false;
  b2Vec2 point_;
  const b2Shape* shape_ = nullptr;
  b2Transform xf_;
  float length_ = 0;
  std::vector<Collider2D*> colliders_;
  std::vector<RaycastHit2D> hits_;
};

}  // namespace bk
