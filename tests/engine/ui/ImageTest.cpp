/*
 * Measures what images and labels send to the renderer. Fill shapes are checked in the unit square
 * straight from Image::shape, while whole canvases are submitted to a RenderQueue and measured in
 * pixels, both through the same sum of triangle areas and bounds. The remaining tests cover the
 * interface sprites, native size and the shrinking of labels. At the fixture's 1280x720 one canvas
 * unit is 2/3 of a pixel, so areas scale by 4/9.
 */
#include <algorithm>
#include <cmath>

#include "UiTestSupport.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {

struct ImageTest : UiFixture {};

// Area and bounds of a set of triangles.
struct Coverage {
  float area = 0;
  // The bounds start inside out, so the first point sets all four. With no triangles they keep
  // these values and mean nothing.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void add(Vec2 a, Vec2 b, Vec2 c) {
    // Half the cross product of two edges; fabs makes the winding irrelevant. (0,0), (1,0), (0,1)
    // gives 0.5. Overlapping triangles are counted twice, so the sum equals the covered area just
    // for shapes that don't overlap.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    for (Vec2 p : {a, b, c})
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
};

// What an image's shape covers of the unit square, as a fan (radial) or a quad.
Coverage shapeCoverage(const Image& im) {
  Vec2 p[8], uv[8];
  int n = im.shape({0, 0, 1, 1}, p, uv);
  Coverage c;
  // A radial fill at 1 comes back as a plain quad, so it takes the other branch.
  bool radial = im.type == Image::Type::Filled && im.fillMethod == Image::FillMethod::Radial360 && im.fillAmount < 1;
  // All fan triangles share p[0]: 5 points give 3 triangles. A count other than 4 in the quad
  // branch leaves the coverage empty, as for a fill of 0.
  if (radial)
    for (int i = 1; i + 1 < n; ++i) c.add(p[0], p[i], p[i + 1]);
  else if (n == 4) c.add(p[0], p[1], p[2]), c.add(p[0], p[2], p[3]);
  return c;
}

// Everything the canvas puts on screen, in pixels.
Coverage screenCoverage(RenderQueue& q, float* minAlpha = nullptr, float* maxU = nullptr) {
  Coverage c;
  for (const auto& it : q.items()) {
    // World items are not in screen pixels, and text runs are not measured here.
    if (!it.screen || it.textId >= 0) continue;
    const auto* v = &q.vertices()[it.firstVertex];
    const int* ix = &q.indices()[it.firstIndex];
    // Indices count from the item's first vertex, hence the shifted v. Testing k + 2 avoids
    // subtracting from an unsigned count, which would wrap at 0.
    for (uint32_t k = 0; k + 2 < it.indexCount; k += 3) c.add(v[ix[k]].pos, v[ix[k + 1]].pos, v[ix[k + 2]].pos);
    for (uint32_t k = 0; k < it.vertexCount; ++k) {
      // Folds into the caller's value, so the caller must start minAlpha high and maxU low.
      if (minAlpha) *minAlpha = std::min(*minAlpha, v[k].color.a);
      if (maxU) *maxU = std::max(*maxU, v[k].uv.x);
    }
  }
  return c;
}

}  // namespace

TEST_F(ImageTest, FillCoversItsShareOfTheRect) {
  Image& im = image("Fill", {0, 0}, {100, 100});
  im.type = Image::Type::Filled;
  using M = Image::FillMethod;
  struct Case {
    const char* what;
    M method;
    // The meaning depends on the method: 0 is left and 1 right for horizontal, 1 is top for
    // vertical, and for radial 0 is the bottom and 2 the top.
    int origin;
    bool clockwise;
    float amount;
    // Equals the amount in all rows, also for radial fills: an eighth from the bottom is the
    // triangle (0.5,0.5), (0.5,0), (0,0) with area 0.125, although its bounds span a full quarter.
    float area;
    Rect bounds;  // in the unit square, y up
  } cases[] = {
      {"horizontal half from the left", M::Horizontal, 0, true, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
      {"horizontal half from the right", M::Horizontal, 1, true, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
      {"vertical quarter from the top", M::Vertical, 1, true, 0.25f, 0.25f, {0, 0.75f, 1, 0.25f}},
      {"radial quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, 0.25f, {0, 0, 0.5f, 0.5f}},
      {"radial quarter anticlockwise from the bottom", M::Radial360, 0, false, 0.25f, 0.25f, {0.5f, 0, 0.5f, 0.5f}},
      {"radial half clockwise from the top", M::Radial360, 2, true, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
      {"radial three quarters", M::Radial360, 1, true, 0.75f, 0.75f, {0, 0, 1, 1}},
      {"radial eighth", M::Radial360, 0, true, 0.125f, 0.125f, {0, 0, 0.5f, 0.5f}},
      {"empty", M::Horizontal, 0, true, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    im.fillMethod = c.method;
    im.fillOrigin = c.origin;
    im.fillClockwise = c.clockwise;
    im.fillAmount = c.amount;
    Coverage got = shapeCoverage(im);
    EXPECT_NEAR(got.area, c.area, 1e-4);
    // An empty shape has no bounds to compare; they would still be at their starting values.
    if (c.area == 0) continue;
    EXPECT_NEAR(got.x0, c.bounds.x, 1e-4);
    EXPECT_NEAR(got.y0, c.bounds.y, 1e-4);
    EXPECT_NEAR(got.x1, c.bounds.xMax(), 1e-4);
    EXPECT_NEAR(got.y1, c.bounds.yMax(), 1e-4);
  }
}

TEST_F(ImageTest, CanvasDrawsFillsFadedAndClippedInScreenPixels) {
  // The image keeps a pointer to the sprite and lives in the fixture's runtime, which outlasts the
  // locals of this body, so the sprite is static.
  static const Sprite picture{"picture", 0, 0, 0, 1, 1, 1, 1, {0.5f, 0.5f}, {}};
  Image& bar = image("Bar", {0, 0}, {300, 60});
  bar.sprite = &picture;
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.5f;
  bar.color = Color(1, 1, 1, 0.8f);
  bar.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
  frame();
  float s = Canvas::scaleFactor();
  RenderQueue q;
  canvas->submit(q);
  float minAlpha = 1, maxU = 0;
  Coverage c = screenCoverage(q, &minAlpha, &maxU);
  // Half of 300 x 60 is 150 x 60 units, or 4000 square pixels, running from x = 540 to 640.
  EXPECT_NEAR(c.area, 150 * 60 * s * s, 1e-2);
  EXPECT_NEAR(c.x0, 640 - 150 * s, 1e-3) << "fills from the left edge";
  EXPECT_NEAR(c.x1, 640, 1e-3) << "to the middle";
  EXPECT_NEAR(maxU, 0.5f, 1e-5) << "showing the left half of the picture";
  EXPECT_NEAR(minAlpha, 0.4f, 1e-5) << "group alpha multiplies the colour";

  // A radial quarter, through the fan path, and a mask that cuts a child in half.
  bar.gameObject().setActive(false);
  Image& dial = image("Dial", {0, 0}, {120, 120});
  dial.type = Image::Type::Filled;
  dial.fillMethod = Image::FillMethod::Radial360;
  dial.fillAmount = 0.25f;
  RectTransform& view = element("View", {-400, 0}, {200, 200});
  view.gameObject().addComponent<RectMask>();
  // The view ends at x = -300 and the child covers -350 to -250, so 50 of its 100 units remain.
  image("HalfOut", {100, 0}, {100, 100}, &view.transform());  // right half lies outside the view
  frame();
  // The queue still holds the bar from the first submit, which must not count towards the new
  // area.
  q.clear();
  canvas->submit(q);
  c = screenCoverage(q);
  // 3600 units for the quarter dial plus 5000 for the cut child, times 4/9, is about 3822 pixels.
  EXPECT_NEAR(c.area, (120 * 120 / 4.f + 50 * 100) * s * s, 1e-1);
}

TEST_F(ImageTest, InterfaceSpritesLoad) {
  for (const char* name : {"ui/button", "ui/panel", "ui/slider_track", "ui/slider_knob", "ui/toggle_on",
                           "ui/toggle_off", "ui/icon_round"}) {
    const Sprite& s = SpriteLibrary::get(name);
    EXPECT_FALSE(SpriteLibrary::isPlaceholder(s)) << name;
    EXPECT_GT(s.width, 0.f) << name;
  }
  Image& im = image("Knob", {0, 0}, {10, 10});
  im.setSprite("ui/slider_knob");
  im.setNativeSize();
  EXPECT_NEAR(im.rectTransform()->size().x, im.sprite->width * 100, 1e-3) << "100 canvas units per sprite unit";
}

// A one-line label that would run past its rect is drawn smaller to fit; one that fits keeps its size.
TEST_F(ImageTest, ShrinkToFitLabelsStayInsideTheirRect) {
  // Without a usable font the measured width is not positive and there is nothing to fit.
  if (RenderQueue::measureText("Ag", 20).x <= 0) GTEST_SKIP() << "no font on this machine";
  auto label = [&](const char* name, const char* s, float y) -> Text& {
    Text& t = element(name, {0, y}, {120, 40}).gameObject().addComponent<Text>();
    t.setText(s);
    t.fontSize = 24;
    // With wrapping on, the long text could fit by taking a second line instead of shrinking. It
    // also keeps each label to a single run, which the count of 2 below relies on.
    t.wrap = false;
    t.shrinkToFit = true;
    return t;
  };
  label("Long", "A sword stuck in a stone", 0);
  label("Short", "Bow", 100);
  frame();
  RenderQueue q;
  canvas->submit(q);
  ASSERT_EQ(q.texts().size(), 2u);
  float s = Canvas::scaleFactor();
  for (const auto& run : q.texts()) {
    std::string_view text = q.textOf(run);
    float width = RenderQueue::measureText(text, run.pixelHeight).x;
    // The limit is 80 pixels with half a pixel of slack. Full size is 16 pixels, so the long label
    // must come out under 14.4 while "Bow" keeps 16.
    EXPECT_LE(width, 120 * s + 0.5f) << text;
    if (text == "Bow") EXPECT_FLOAT_EQ(run.pixelHeight, 24 * s);
    else EXPECT_LT(run.pixelHeight, 24 * s * 0.9f) << "shrunk";
  }
}
