#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Affine.hpp"
#include "engine/render/RenderQueue.hpp"

namespace bk {
namespace {

Vec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(RenderQueue, SortsWorldByLayerOrderSubmissionThenScreenBySubmission) {
  struct Case {
    bool screen;
    int layer, order;
  };
  // Submission index is the position in this table.
  const std::vector<Case> submitted = {
      {false, 2, 0},   // 0
      {true, 0, 0},    // 1  screen items wait for every world item
      {false, 0, 5},   // 2
      {false, 0, -3},  // 3
      {false, 2, 0},   // 4  same key as 0: keeps submission order
      {true, 0, 0},    // 5
      {false, -1, 9},  // 6
      {false, 0, 5},   // 7  same key as 2
  };
  RenderQueue q;
  Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Case& c : submitted) {
    if (c.screen) q.screenQuad(nullptr, corners, nullptr, Color::white());
    else q.quad(nullptr, square, nullptr, Color::white(), c.layer, c.order);
  }
  const std::vector<uint32_t> expected = {6, 3, 2, 7, 0, 4, 1, 5};
  EXPECT_EQ(q.sorted(), expected);

  // A second frame with the same content reuses the storage.
  const void* verts = q.vertices().data();
  const void* items = q.items().data();
  q.clear();
  EXPECT_EQ(q.itemCount(), 0);
  for (const Case& c : submitted) q.quad(nullptr, square, nullptr, Color::white(), c.layer, c.order);
  EXPECT_EQ(q.vertices().data(), verts);
  EXPECT_EQ(q.items().data(), items);
}

TEST(RenderQueue, TextSurvivesStorageGrowth) {
  RenderQueue q;
  q.screenText("first", {0, 0}, 20, Color::white(), TextAlign::Left);
  for (int i = 0; i < 2000; ++i)
    q.text("text number " + std::to_string(i), {0, 0}, 1, Color::white(), TextAlign::Center, 0, 0);
  ASSERT_EQ(q.texts().size(), 2001u);
  EXPECT_EQ(q.texts()[0].text, "first");
  EXPECT_EQ(q.textOf(q.texts()[0]), "first");
  EXPECT_EQ(q.texts()[1999].text, "text number 1998");
  // Text items carry no geometry; the device lays them out.
  EXPECT_EQ(q.items()[0].textId, 0);
  EXPECT_TRUE(q.items()[0].screen);
  EXPECT_EQ(q.items()[0].vertexCount, 0u);
}

TEST(RenderQueue, SpriteGeometryFollowsPivotMatrixAndAtlasRegion) {
  Sprite s;
  s.texture = 3;
  s.width = 2;
  s.height = 1;
  s.pivot = {0, 0.5f};
  s.u0 = 0.25f, s.v0 = 0.5f, s.u1 = 0.5f, s.v1 = 0.75f;
  RenderQueue q;
  // Tilted 60 degrees about x: the height projects to half.
  q.sprite(s, Affine::trs({10, 0, 0}, {60, 0, 0}, {1, 1, 1}), Color::white(), 0, 0);
  // Turned 180 degrees about y: mirrored, so it reaches to the left of its pivot.
  q.sprite(s, Affine::trs({0, 0, 0}, {0, 180, 0}, {1, 1, 1}), Color::white(), 0, 0);
  const auto& v = q.vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_NEAR(v[0].pos.x, 10, 1e-5);  // bottom-left at the pivot's left edge
  EXPECT_NEAR(v[1].pos.x, 12, 1e-5);
  EXPECT_NEAR(v[3].pos.y - v[0].pos.y, 0.5f, 1e-5);
  EXPECT_NEAR(v[5].pos.x, -2, 1e-5);  // bottom-right corner now at x = -2
  // Texture coordinates land in the sprite's region (v down: the top edge is v0).
  EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);
  EXPECT_FLOAT_EQ(v[0].uv.y, 0.75f);
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.5f);
  EXPECT_FLOAT_EQ(v[2].uv.y, 0.5f);
  EXPECT_EQ(q.items()[0].texture, 3);

  // A partial quad (an interface fill) maps its own uv into the same region.
  q.clear();
  const float half[4] = {0, 0, 0.5f, 1};
  q.quad(&s, square, half, Color::white(), 0, 0);
  EXPECT_FLOAT_EQ(q.vertices()[1].uv.x, 0.375f);
}

TEST(RenderQueue, PolylineStripKeepsWidthAtJoinsAndTapers) {
  RenderQueue q;
  // An L: the miter at the corner keeps both legs at the full width.
  Vec2 pts[] = {{0, 0}, {2, 0}, {2, 0}, {2, 2}};  // the repeated point must not break the join
  q.polyline(pts, 4, 0.2f, Color::white(), nullptr, 0, 0);
  ASSERT_EQ(q.itemCount(), 1);
  const auto& it = q.items()[0];
  const auto& v = q.vertices();
  ASSERT_EQ(it.vertexCount, 6u);
  EXPECT_EQ(it.indexCount, 12u);
  EXPECT_NEAR(v[0].pos.y, 0.1f, 1e-5);  // start: offset along the normal
  EXPECT_NEAR(v[1].pos.y, -0.1f, 1e-5);
  EXPECT_NEAR(v[2].pos.x, 1.9f, 1e-5);  // inner corner of the miter
  EXPECT_NEAR(v[2].pos.y, 0.1f, 1e-5);
  EXPECT_NEAR(v[3].pos.x, 2.1f, 1e-5);  // outer corner
  EXPECT_NEAR(v[3].pos.y, -0.1f, 1e-5);

  // A hairpin gets a bevel (two pairs at the turn) instead of a spike.
  q.clear();
  Vec2 hairpin[] = {{0, 0}, {2, 0}, {0, 0.1f}};
  q.polyline(hairpin, 3, 0.2f, Color::white(), nullptr, 0, 0);
  EXPECT_EQ(q.items()[0].vertexCount, 8u);
  for (const auto& p : q.vertices()) EXPECT_LT(p.pos.x, 2.2f);

  // Per-point widths and colours.
  q.clear();
  Vec2 line[] = {{0, 0}, {1, 0}};
  float widths[] = {0.4f, 0.f};
  Color colors[] = {Color::white(), Color::clear()};
  q.polyline(line, 2, widths, colors, nullptr, 0, 0);
  EXPECT_NEAR(q.vertices()[0].pos.y - q.vertices()[1].pos.y, 0.4f, 1e-5);
  EXPECT_NEAR(q.vertices()[2].pos.y - q.vertices()[3].pos.y, 0.f, 1e-5);
  EXPECT_EQ(q.vertices()[3].color, Color::clear());

  // Nothing to draw: no item.
  q.clear();
  Vec2 dot[] = {{1, 1}, {1, 1}};
  q.polyline(dot, 2, 0.2f, Color::white(), nullptr, 0, 0);
  EXPECT_EQ(q.itemCount(), 0);
}

}  // namespace
}  // namespace bk
