#include "UiTestSupport.hpp"
#include "engine/core/Mathf.hpp"

using namespace bk;
using bk::test::UiFixture;

namespace {

struct RectTransformTest : UiFixture {};

void expectRect(const Rect& got, const Rect& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.x, want.x, 1e-2);
  EXPECT_NEAR(got.y, want.y, 1e-2);
  EXPECT_NEAR(got.width, want.width, 1e-2);
  EXPECT_NEAR(got.height, want.height, 1e-2);
}

}  // namespace

// One layout, checked on a 16:9 screen and then on a wider, denser one it is moved to.
TEST_F(RectTransformTest, AnchorsPlaceElementsOnEveryScreen) {
  RectTransform& corner = RectTransform::create("TopRight", canvas->transform());
  corner.set({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
  RectTransform& low = RectTransform::create("BottomLeft", canvas->transform());
  low.set({0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60});
  RectTransform& fill = RectTransform::create("Stretch", canvas->transform());
  fill.stretch(10, 20, 30, 40);
  RectTransform& bar = RectTransform::create("TopBar", canvas->transform());
  bar.set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
  RectTransform& mid = RectTransform::create("Centre", canvas->transform());
  mid.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {300, 200});
  // Nested: the child's corner anchors follow the stretched parent's rect.
  RectTransform& inner = RectTransform::create("Inner", fill.transform());
  inner.set({1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40});

  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::setSize(w, h);
    frame();
    float s = h / 1080.f, W = static_cast<float>(w), H = static_cast<float>(h);
    EXPECT_NEAR(Canvas::size().x, 1080.f * W / H, 1e-2);
    expectRect(corner.screenRect(), {W - 220 * s, 30 * s, 200 * s, 100 * s}, "top-right corner");
    expectRect(low.screenRect(), {10 * s, H - 80 * s, 50 * s, 60 * s}, "bottom-left corner");
    expectRect(fill.screenRect(), {10 * s, 40 * s, W - 40 * s, H - 60 * s}, "stretched with insets");
    expectRect(bar.screenRect(), {0, 0, W, 120 * s}, "full-width top bar");
    expectRect(mid.screenRect(), {W / 2 + (100 - 150) * s, H / 2 + (50 - 100) * s, 300 * s, 200 * s}, "centred");
    expectRect(inner.screenRect(), {W - 30 * s - 45 * s, H - 20 * s - 45 * s, 40 * s, 40 * s}, "nested corner");
    // The layout keeps the designer's numbers; only the local positions follow the screen.
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-20, -30}));
    EXPECT_EQ(mid.transform().localPosition().xy(), mid.anchoredPosition()) << "centred anchors: local = anchored";
  }
}

TEST_F(RectTransformTest, TransformMovesScaleAndTurnAboutThePivot) {
  RectTransform& panel = RectTransform::create("Panel", canvas->transform());
  panel.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100});  // pivot at its bottom-left
  RectTransform& tip = RectTransform::create("Tip", panel.transform());
  tip.set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});  // in the panel's top-right corner
  frame();
  float s = Canvas::scaleFactor();
  Vec2 pivot = screenAt({0, 0});
  expectRect(panel.screenRect(), {pivot.x, pivot.y - 100 * s, 200 * s, 100 * s}, "at rest");

  panel.transform().setLocalScale({2, 2, 1});
  expectRect(panel.screenRect(), {pivot.x, pivot.y - 200 * s, 400 * s, 200 * s}, "scaled about the pivot");
  expectRect(tip.screenRect(), {pivot.x + 360 * s, pivot.y - 200 * s, 40 * s, 40 * s}, "child scales with it");

  panel.transform().setLocalScale({1, 1, 1});
  panel.transform().setLocalEulerAngles({0, 0, 90});
  // A quarter turn anticlockwise about the bottom-left corner: the rect now extends left and up.
  expectRect(panel.screenRect(), {pivot.x - 100 * s, pivot.y - 200 * s, 100 * s, 200 * s}, "turned about the pivot");
  expectRect(tip.screenRect(), {pivot.x - 100 * s, pivot.y - 200 * s, 20 * s, 20 * s}, "child turns with it");

  // Moving the transform is moving the element: the anchored position follows.
  panel.transform().setLocalEulerAngles({});
  rt.tweens().moveLocal(panel.transform(), {150, -40, 0}, 0.1f);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_NEAR(panel.anchoredPosition().x, 150, 1e-3);
  EXPECT_NEAR(panel.anchoredPosition().y, -40, 1e-3);
  // World position of an interface object is its pivot in screen pixels, y up.
  Vec3 world = panel.transform().position();
  EXPECT_NEAR(world.x, 640 + 150 * s, 1e-2);
  EXPECT_NEAR(world.y, 360 - 40 * s, 1e-2);
}
