/*
 * Answers point, shape and ray queries by acting as the callback object of Box2D's own searches. A
 * query stores its settings in members, then Box2D calls a ReportFixture overload for candidate
 * fixtures, which filters them and fills colliders_ or hits_. The results stay until a later query
 * clears them, and a ray also overwrites colliders_ because it begins with a point query. The
 * shared settings mean one query must finish before the next starts.
 */
#include "engine/physics/QueryCollector.hpp"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsLayers.hpp"

namespace bk {

namespace {}  // namespace

QueryCollector::QueryCollector() {
  colliders_.reserve(64);
  hits_.reserve(64);
}

bool QueryCollector::accept(b2Fixture* f) const {
  Collider2D* c = Collider2D::fromFixture(f);
  return c && c->inWorld() && PhysicsLayers::inMask(c->gameObject().layer(), mask_);
}

// A collider may own several fixtures, such as the pieces of a concave polygon, but is listed
// once.
void QueryCollector::addCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

bool QueryCollector::ReportFixture(b2Fixture* f) {
  // Waking ignores the layer mask and leaves the results of the last query alone.
  if (mode_ == Mode::Wake) {
    b2Body* b = f->GetBody();
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    return true;
  }
  if (!accept(f)) return true;
  bool hit = false;
  if (mode_ == Mode::Point) {
    hit = f->TestPoint(point_);
  } else {
    const b2Shape* s = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    // A chain shape has one child per segment, so the loop tries them until one overlaps; the
    // query shape is tested by its child 0.
    for (int32 i = 0, n = s->GetChildCount(); i < n && !hit; ++i) hit = b2TestOverlap(s, i, shape_, 0, xf, xf_);
  }
  if (!hit) return true;
  addCollider(Collider2D::fromFixture(f));
  // Returning false ends Box2D's search, so firstOnly yields whichever match the tree reaches
  // first, not the nearest.
  return !first_;
}

float QueryCollector::ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
  if (!accept(f)) return -1;  // not this one; keep the ray as it is
  Collider2D* c = Collider2D::fromFixture(f);
  for (auto& h : hits_)
    if (h.collider == c) {
      // Another fixture of a collider already hit replaces the entry if it is nearer. With length_
      // 10, a hit at 0.5 followed by one at 0.2 leaves distance 2.
      if (fraction < h.fraction) h = {c, {point.x, point.y}, {normal.x, normal.y}, fraction, fraction * length_};
      return first_ ? fraction : 1.f;
    }
  hits_.push_back({c, {point.x, point.y}, {normal.x, normal.y}, fraction, fraction * length_});
  return first_ ? fraction : 1.f;  // closest only: clip the ray to this hit
}

void QueryCollector::point(const b2World& world, Vec2 p, int mask, bool firstOnly) {
  colliders_.clear();
  mode_ = Mode::Point;
  mask_ = mask;
  first_ = firstOnly;
  point_.Set(p.x, p.y);
  // The small box only gathers candidates from the tree; TestPoint makes the decision.
  b2AABB box;
  box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
  box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
  world.QueryAABB(this, box);
}

void QueryCollector::shape(const b2World& world, const b2Shape& s, const b2Transform& xf, int mask, bool firstOnly) {
  colliders_.clear();
  mode_ = Mode::Shape;
  mask_ = mask;
  first_ = firstOnly;
  shape_ = &s;
  xf_ = xf;
  b2AABB box;
  s.ComputeAABB(&box, xf, 0);
  world.QueryAABB(this, box);
}

void QueryCollector::ray(const b2World& world, Vec2 a, Vec2 b, int mask, bool closestOnly) {
  hits_.clear();
  Vec2 d = b - a;
  length_ = d.length();
  Vec2 back = -d.normalized();
  // A ray that starts inside a collider reports it at the origin, as the game's probes expect.
  point(world, a, mask, closestOnly);
  for (Collider2D* c : colliders_) hits_.push_back({c, a, back, 0.f, 0.f});
  // Nothing can be nearer than fraction 0, so the cast is skipped.
  if (closestOnly && !hits_.empty()) return;
  // Box2D asserts that a ray has some length; a zero-length one ends as the point test above.
  if (length_ > 0) {
    mode_ = Mode::Point;
    mask_ = mask;
    first_ = closestOnly;
    world.RayCast(this, b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
  }
  if (closestOnly) {
    // Fixtures are not reported in order of distance: hits at 0.8 and then 0.3 are both stored,
    // and the smaller one is kept.
    if (hits_.size() > 1) {
      auto best = std::min_element(hits_.begin(), hits_.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.fraction < y.fraction;
      });
      std::iter_swap(hits_.begin(), best);
      hits_.resize(1);
    }
    return;
  }
  std::sort(hits_.begin(), hits_.end(),
            [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
}

void QueryCollector::wake(const b2World& world, const b2AABB& box) {
  mode_ = Mode::Wake;
  world.QueryAABB(this, box);
}

}  // namespace bk
