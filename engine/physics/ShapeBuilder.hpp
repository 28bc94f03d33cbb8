#pragma once
#include <vector>

#include <box2d/b2_fixture.h>

#include "engine/core/Vec2.hpp"

class b2Body;
class b2Shape;

namespace bk {

// Makes the Box2D fixtures of one collider. Shapes are given in the collider's own space and
// mapped into the body's space (scale, mirroring, the collider's pose on the body). Pieces that
// Box2D would reject (too small, flat, not finite) are left out and counted, never passed on.
class ShapeBuilder {
 public:
  // map: collider space -> body space, {a00, a01, a10, a11, b0, b1}.
  ShapeBuilder(b2Body& body, const float map[6], const b2FixtureDef& def, std::vector<b2Fixture*>& out);

  // Any winding; more than 8 corners are cut into a fan of convex pieces.
  void convex(const Vec2* pts, int n);
  void box(Vec2 center, Vec2 size);
  // Radius in collider units, scaled by the longer of the two axes.
  void circle(Vec2 center, float radius);
  // Radius already in body units.
  void circleInBodyUnits(Vec2 center, float radius);
  // Two-sided segments (Box2D chains collide on one side only).
  void polyline(const Vec2* pts, int n, bool loop);

  // Lengths of the collider's x and y axes in body space.
  Vec2 axisScale() const;
  int built() const { return built_; }
  int dropped() const { return dropped_; }

 private:
  Vec2 map(Vec2 p) const;
  void add(const b2Shape& s);

  b2Body* body_;
  float m_[6];
  b2FixtureDef def_;
  std::vector<b2Fixture*>* out_;
  int built_ = 0, dropped_ = 0;
};

}  // namespace bk
