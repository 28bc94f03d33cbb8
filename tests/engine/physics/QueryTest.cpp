// Overlap and ray queries, and the shapes they see (scale, mirroring, concave outlines).
#include "PhysicsTestSupport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.hpp"

#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/ShapeBuilder.hpp"

#include <box2d/box2d.h>

namespace bk::test {
namespace {

// Every test starts with the same pair on the x axis: the box spans x from -1 to 1, the trigger
// circle from 4 to 6. A ray along y = 0 therefore meets the box first and the trigger second when
// it comes from the left. Tests that need more objects put them at x = 10 or beyond, so the pair
// does not get into their point checks.
class QueryTest : public PhysicsTest {
 protected:
  QueryTest() {
    // A solid box on layer 0 around the origin and a trigger circle on layer 3 at x = 5.
    solid = box("solid", {0, 0}, {2, 2}, nullptr)->getComponent<Collider2D>();
    GameObject* t = object("trigger", {5, 0});
    t->setLayer(3);
    auto& c = t->addComponent<CircleCollider2D>();
    c.setRadius(1);
    c.setTrigger(true);
    trigger = &c;
  }
  // Borrowed from the objects made in the constructor and used for identity checks, so a test must
  // not destroy those objects before comparing.
  Collider2D* solid;
  Collider2D* trigger;
};

TEST_F(QueryTest, RaysAndLines) {
  // A mask has one bit per layer: 1 << 3 picks layer 3, 1 picks layer 0, and ~layer0 picks all but
  // layer 0.
  const int all = PhysicsLayers::AllLayers, layer3 = 1 << 3, layer0 = 1;
  const float inf = std::numeric_limits<float>::infinity();
  // A null expect means a miss. From x = -5 the box's face at x = -1 is 4 away, so a length of 3.9
  // falls short. A ray that starts inside reports its own origin, with a normal pointing back
  // against the ray.
  struct Case {
    const char* name;
    Vec2 origin, dir;
    float distance;
    int mask;
    Collider2D* expect;
    Vec2 point;
    Vec2 normal;
  } cases[] = {
      {"no direction is a point test inside", {0.5f, 0.5f}, {0, 0}, 10, all, solid, {0.5f, 0.5f}, {0, 0}},
      {"no direction is a point test outside", {10, 10}, {0, 0}, 10, all, nullptr, {}, {}},
      {"no length is a point test", {0.5f, 0}, {1, 0}, 0, all, solid, {0.5f, 0}, {0, 0}},
      {"point test honours the mask", {0.5f, 0.5f}, {0, 0}, 10, layer3, nullptr, {}, {}},
      {"hits the near face", {-5, 0}, {1, 0}, 20, all, solid, {-1, 0}, {-1, 0}},
      {"direction need not be unit", {-5, 0}, {7, 0}, 20, all, solid, {-1, 0}, {-1, 0}},
      {"mask skips the box, triggers are hit", {-5, 0}, {1, 0}, 20, ~layer0, trigger, {4, 0}, {-1, 0}},
      {"too short", {-5, 0}, {1, 0}, 3.9f, all, nullptr, {}, {}},
      {"infinite distance", {-5, 0}, {1, 0}, inf, layer3, trigger, {4, 0}, {-1, 0}},
      {"starting inside reports the origin", {0, 0.5f}, {1, 0}, 20, all, solid, {0, 0.5f}, {-1, 0}},
      {"starting inside a masked-out collider looks past it", {0, 0}, {1, 0}, 20, layer3, trigger, {4, 0}, {-1, 0}},
      {"misses above", {-5, 3}, {1, 0}, 20, all, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = world.raycast(c.origin, c.dir, c.distance, c.mask);
    EXPECT_EQ(hit.collider, c.expect);
    EXPECT_EQ(static_cast<bool>(hit), c.expect != nullptr);
    // A miss has no point or normal to compare, and its row leaves them empty.
    if (!c.expect) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    // The distance is in world units from the origin, whatever the length of the direction: with
    // {7, 0} the near face is still 4 away, from -5 to -1.
    EXPECT_NEAR(hit.distance, (hit.point - c.origin).length(), 1e-3f);
  }

  std::vector<RaycastHit2D> hits;
  // Hits come back sorted from near to far. The box is 4 along a ray of 20, a fraction of 0.2; the
  // trigger's edge at x = 4 is 9 from the start.
  ASSERT_EQ(world.raycastAll({-5, 0}, {1, 0}, 20, hits), 2);
  EXPECT_EQ(hits[0].collider, solid);
  EXPECT_EQ(hits[1].collider, trigger);
  EXPECT_NEAR(hits[0].fraction, 4.f / 20.f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 9.f, 1e-3f);
  ASSERT_EQ(world.raycastAll({0, 0}, {1, 0}, 20, hits), 2) << "the one it starts in comes first";
  EXPECT_EQ(hits[0].collider, solid);
  EXPECT_EQ(hits[0].fraction, 0.f);
  EXPECT_EQ(world.raycastAll({0, 0}, {1, 0}, 20, hits, layer0), 1) << "replaces the contents";

  // This line ends at x = -2, one unit before the box. The one from x = 10 meets the trigger's
  // right edge at x = 6 before it could reach the box, although it ends inside the box.
  EXPECT_FALSE(world.linecast({-5, 0}, {-2, 0}));
  EXPECT_EQ(world.linecast({-5, 0}, {0, 0}).collider, solid);
  EXPECT_EQ(world.linecast({10, 0}, {0, 0}).collider, trigger);
  EXPECT_EQ(world.linecast({3, 3}, {3, 3}).collider, nullptr) << "a line of no length is a point test";
}

TEST_F(QueryTest, OverlapAllIncludesTriggersAndTheCallersOwnColliders) {
  // Both colliders sit at the same place on one kinematic body, so a query there must report each
  // of them, the solid and the trigger.
  GameObject* me = object("me", {10, 0});
  me->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  auto& body = me->addComponent<BoxCollider2D>();
  auto& sensor = me->addComponent<CircleCollider2D>();
  sensor.setRadius(2);
  sensor.setTrigger(true);
  frames(1);

  std::vector<Collider2D*> found{solid};  // stale contents are replaced
  // The count of 2 also shows that the box put into the vector beforehand is gone, since it is
  // nowhere near x = 10.
  ASSERT_EQ(world.overlapCircleAll({10, 0}, 0.5f, found), 2);
  EXPECT_NE(std::find(found.begin(), found.end(), &body), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), &sensor), found.end());
  EXPECT_EQ(world.overlapCircleAll({10, 0}, 0.5f, found, 1 << 3), 0);
  // The circle spans x from 0.5 to 4.5, past the box's face at 1 and the trigger's edge at 4.
  EXPECT_EQ(world.overlapCircleAll({2.5f, 0}, 2.f, found), 2) << "reaches the box and the trigger";
  // The trigger's top is at y = 1, half a unit below this centre, so a radius of 0.6 touches it
  // and 0.4 does not.
  EXPECT_EQ(world.overlapCircle({5, 1.5f}, 0.6f), trigger);
  EXPECT_EQ(world.overlapCircle({5, 1.5f}, 0.4f), nullptr);
  EXPECT_EQ(world.overlapPoint({5.9f, 0}), trigger);
  EXPECT_EQ(world.overlapPoint({5.9f, 0}, 1), nullptr);
  // Unturned, the query box is 1 high and its bottom is at y = 1.5, above the solid box's top at
  // 1. Turned by 90 degrees it is 2.2 high and reaches down to 0.9.
  EXPECT_EQ(world.overlapBox({0, 2}, {2.2f, 1}, 0), nullptr);
  EXPECT_EQ(world.overlapBox({0, 2}, {2.2f, 1}, 90), solid) << "turned, it reaches down into the box";
  EXPECT_TRUE(body.overlapPoint({10.4f, 0.4f}));
}

TEST_F(QueryTest, ShapesFollowScaleMirrorAndOffset) {
  GameObject* g = object("scaled", {20, 0});
  auto& b = g->addComponent<BoxCollider2D>();
  // A frame runs after each change of a transform, before the query, so that the colliders have
  // taken over the new pose. At scale 2 the box reaches past 0.9 from its centre; at scale 0.5 it
  // ends somewhere between 0.2 and 0.4.
  g->transform().setLocalScale({2, 2, 1});
  frames(1);
  EXPECT_EQ(world.overlapPoint({20.9f, 0.9f}), &b);
  g->transform().setLocalScale({0.5f, 0.5f, 1});
  frames(1);
  EXPECT_EQ(world.overlapPoint({20.4f, 0}), nullptr);
  EXPECT_EQ(world.overlapPoint({20.2f, 0}), &b);

  // Turned 180 degrees about y, the object is mirrored and so is its offset collider.
  GameObject* m = object("mirrored", {30, 0});
  auto& off = m->addComponent<BoxCollider2D>();
  off.setOffset({1, 0});
  // The half turn maps the offset {1, 0} to {-1, 0}, which puts the collider at 30 - 1 = 29.
  m->transform().setEulerAngles({0, 180, 0});
  frames(1);
  EXPECT_EQ(world.overlapPoint({29, 0}), &off);
  EXPECT_EQ(world.overlapPoint({31, 0}), nullptr);

  // A child collider sits where its transform is, on the parent's body.
  GameObject* parent = object("parent", {40, 0});
  parent->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  // The position given here is in world space, so the child is 2 units from its parent. The
  // parent's quarter turn swings that to {0, 2}, which is {40, 2} in the world.
  GameObject* child = object("child", {42, 0}, &parent->transform());
  auto& cc = child->addComponent<CircleCollider2D>();
  parent->transform().setEulerAngles({0, 0, 90});
  frames(1);
  EXPECT_EQ(world.overlapPoint({40, 2}), &cc);
  child->transform().setLocalPosition({0, 0, 0});  // the child moves on its own
  frames(1);
  EXPECT_EQ(world.overlapPoint({40, 0}), &cc);
  // The five are the box, the trigger, the scaled, the mirrored and the parent. The child adds
  // none because its collider hangs on the parent's body.
  EXPECT_EQ(world.bodyCount(), 5);

  // A loose collider put under the body joins it and moves with it.
  GameObject* loose = object("loose", {45, 0});
  auto& lc = loose->addComponent<BoxCollider2D>();
  // Without a Rigidbody2D above it, the collider has a body of its own; once it joins the parent's
  // body that extra one must go again.
  EXPECT_EQ(world.bodyCount(), 6);
  loose->transform().setParent(&parent->transform());
  frames(1);
  EXPECT_EQ(lc.attachedRigidbody(), parent->getComponent<Rigidbody2D>());
  EXPECT_EQ(world.bodyCount(), 5);
  parent->transform().setPosition({40, 10, 0});
  frames(1);
  // Takes the place from the transform instead of a fixed number, so the check is that the shape
  // is where the object is.
  EXPECT_EQ(world.overlapPoint(loose->transform().position().xy()), &lc);
}

TEST_F(QueryTest, ConcaveAndMalformedOutlines) {
  // An L: the notch at the top right is empty.
  GameObject* l = object("L", {50, 0});
  auto& poly = l->addComponent<PolygonCollider2D>();
  // Points are relative to the object at x = 50, so the query at {51.5, 1.5} asks for the local
  // point {1.5, 1.5} in the notch. A convex hull of the outline would wrongly cover it.
  poly.setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_EQ(world.overlapPoint({51.5f, 1.5f}), nullptr);
  EXPECT_EQ(world.overlapPoint({50.5f, 1.5f}), &poly);
  EXPECT_EQ(world.overlapPoint({51.5f, 0.5f}), &poly);
  EXPECT_LE(poly.shapeCount(), 2);

  // A 24-corner star, clockwise: concave, more corners than one Box2D polygon takes.
  std::vector<Vec2> star;
  for (int i = 0; i < 24; ++i) {
    // The minus sign makes the corners run clockwise. Even corners lie at radius 2 and odd ones at
    // 0.5, which gives 12 rays, 30 degrees apart.
    float a = -static_cast<float>(i) * Mathf::PI * 2 / 24;
    float r = i % 2 ? 0.5f : 2.f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  GameObject* s = object("star", {60, 0});
  auto& sp = s->addComponent<PolygonCollider2D>();
  sp.setPoints(star);
  EXPECT_EQ(world.overlapPoint({60, 0}), &sp);
  EXPECT_EQ(world.overlapPoint({61.8f, 0}), &sp) << "tip of a ray";
  // At 15 degrees, halfway between two rays, the outline is only 0.5 from the centre, so a point
  // at 1.2 is outside.
  EXPECT_EQ(world.overlapPoint({60 + 1.2f * std::cos(Mathf::PI / 12), 1.2f * std::sin(Mathf::PI / 12)}), nullptr)
      << "between two rays";

  // Bad outlines: no crash, a message, and the safe fallback.
  GameObject* bad = object("bad", {70, 0});
  auto& flat = bad->addComponent<PolygonCollider2D>();
  // Three points on one line enclose no area, so no shape is built.
  flat.setPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(flat.shapeCount(), 0);
  auto& bow = bad->addComponent<PolygonCollider2D>();
  bow.setPoints({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});  // crosses itself: its hull
  // The point lies in the open wedge above the crossing, outside both halves of the bow tie. Only
  // the hull, a square from -1 to 1, covers it.
  EXPECT_EQ(world.overlapPoint({70, 0.9f}), &bow);
  auto& tiny = bad->addComponent<BoxCollider2D>();
  tiny.setSize({0, 1});
  EXPECT_EQ(tiny.shapeCount(), 0);
  auto& nan = bad->addComponent<PolygonCollider2D>();
  nan.setPoints({{0, 0}, {std::nanf(""), 1}, {1, 1}});
  EXPECT_EQ(nan.shapeCount(), 0);

  // Edges have no inside but are hit by rays; capsules are round at the ends.
  GameObject* e = object("edge", {80, 0});
  auto& edge = e->addComponent<EdgeCollider2D>();
  edge.setPoints({{-1, 0}, {0, 1}, {1, 0}});
  // The point is under the peak of the edge, where a closed triangle would contain it.
  EXPECT_EQ(world.overlapPoint({80, 0.5f}), nullptr);
  EXPECT_EQ(world.raycast({80, 5}, {0, -1}, 10).collider, &edge);
  GameObject* cap = object("capsule", {90, 0});
  auto& capsule = cap->addComponent<CapsuleCollider2D>();
  capsule.setSize({1, 3});
  // The capsule is 1 wide and 3 high, so its upper round end has radius 0.5 about y = 1. The point
  // {0, 1.4} is 0.4 from that centre; {0.45, 1.4} is about 0.6 away and falls outside.
  EXPECT_EQ(world.overlapPoint({90, 1.4f}), &capsule);
  EXPECT_EQ(world.overlapPoint({90.45f, 1.4f}), nullptr) << "the corner is rounded off";
  EXPECT_EQ(world.overlapPoint({90.45f, 0}), &capsule);
}

// A collider added to an active body and then sized is built once, at the next step or query,
// with its final size; the body's mass follows.
TEST_F(PhysicsTest, ColliderAddedThenSizedIsBuiltOnceWhenFirstNeeded) {
  GameObject* g = object("late", {0, 5});
  auto& rb = g->addComponent<Rigidbody2D>();
  rb.setUseAutoMass(true);
  auto& box = g->addComponent<BoxCollider2D>();
  box.setSize({2, 3});
  EXPECT_EQ(rb.body()->GetFixtureList(), nullptr) << "nothing built before it is needed";
  // The point is 0.9 and 1.4 from the centre, inside a box of half size 1 by 1.5.
  EXPECT_EQ(world.overlapPoint({0.9f, 6.4f}), &box) << "a query builds it, at its size";
  ASSERT_NE(rb.body()->GetFixtureList(), nullptr);
  // A second fixture here would be left over from the size the box had before setSize.
  EXPECT_EQ(rb.body()->GetFixtureList()->GetNext(), nullptr);
  // With automatic mass, the area 2 * 3 times density 1 gives 6.
  EXPECT_NEAR(rb.body()->GetMass(), 6.f, 1e-4f);
  EXPECT_EQ(box.shapeCount(), 1);
}

// A box takes a short way to its polygon; under any map it is the polygon Box2D makes of the same
// corners, and one too thin or too small still goes the careful way (left out).
TEST(ShapeBuilderBox, MatchesBox2dsOwnPolygonUnderEveryMap) {
  struct Case {
    const char* what;
    // Laid out as two rows and a move: x' = m0 * x + m1 * y + m4 and y' = m2 * x + m3 * y + m5.
    float map[6];
    int built;
  };
  const Case cases[] = {
      {"plain", {1, 0, 0, 1, 0, 0}, 1},
      {"turned and moved", {0.866f, -0.5f, 0.5f, 0.866f, 2, -1}, 1},
      {"stretched", {3, 0, 0, 0.25f, 0, 0}, 1},
      {"mirrored", {-1, 0, 0, 1, 0.5f, 0}, 1},
      {"sheared and mirrored", {1, 0.7f, 0.2f, -1.2f, 0, 0}, 1},
      {"flat", {1, 0, 0, 1e-7f, 0, 0}, 0},
  };
  b2World world(b2Vec2(0, 0));
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new body and an empty list for each case keep the fixtures of one map out of the next; the
    // world frees the bodies at the end.
    b2Body* body = world.CreateBody(&bd);
    std::vector<b2Fixture*> out;
    b2FixtureDef fd;
    fd.density = 1;
    ShapeBuilder b(*body, c.map, fd, out);
    b.box({0.3f, -0.2f}, {1.5f, 0.8f});
    ASSERT_EQ(b.built(), c.built);
    if (c.built == 0) continue;
    ASSERT_EQ(out.size(), 1u);
    b2Vec2 corners[4];
    // The corners of the box by hand: centre 0.3 plus or minus 0.75 in x, and -0.2 plus or minus
    // 0.4 in y.
    const Vec2 local[4] = {{-0.45f, -0.6f}, {1.05f, -0.6f}, {1.05f, 0.2f}, {-0.45f, 0.2f}};
    for (int i = 0; i < 4; ++i)
      corners[i].Set(c.map[0] * local[i].x + c.map[1] * local[i].y + c.map[4],
                     c.map[2] * local[i].x + c.map[3] * local[i].y + c.map[5]);
    b2PolygonShape want;
    // Set orders the corners itself, so the reference is valid even where a mirroring map reverses
    // them.
    want.Set(corners, 4);
    const auto& got = *static_cast<const b2PolygonShape*>(out[0]->GetShape());
    b2MassData gm, wm;
    // Mass, centre and inertia do not depend on which corner is stored first, so the two polygons
    // can be compared without matching their corners.
    got.ComputeMass(&gm, 1);
    want.ComputeMass(&wm, 1);
    EXPECT_NEAR(gm.mass, wm.mass, 1e-4f);
    EXPECT_NEAR(gm.center.x, wm.center.x, 1e-4f);
    EXPECT_NEAR(gm.center.y, wm.center.y, 1e-4f);
    EXPECT_NEAR(gm.I, wm.I, 1e-3f);
    EXPECT_TRUE(got.Validate()) << "convex and counter-clockwise";
    for (int i = 0; i < 4; ++i) {
      const b2Vec2 n = got.m_normals[i];
      EXPECT_NEAR(n.Length(), 1.f, 1e-5f);
      // A mapped box is a parallelogram, so the midpoint of a diagonal is its centre. Going from a
      // corner to the centre must run against an outward normal.
      b2Vec2 inside = 0.5f * (corners[0] + corners[2]);
      EXPECT_LT(b2Dot(n, inside - got.m_vertices[i]), 0) << "normal " << i << " points out";
    }
  }
}

}  // namespace
}  // namespace bk::test
