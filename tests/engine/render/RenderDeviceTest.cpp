/*
 * Renders small scenes on offscreen devices and on a window, and checks pixels, batching counts
 * and the mapping from world to pixel. Components and the two local drawables reach the device
 * through RenderSystem, whose screenshots are read back as PNG files. The batching test skips that
 * path: it fills a RenderQueue by hand, hands it to the device and reads the statistics. Most
 * expected numbers follow from the camera, as pixels per unit is the screen height divided by
 * twice its half height.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace bk {
namespace {

using test::near;
using test::Png;
using test::str;

// A screen quad drawn by something other than a component (the interface canvas does this).
struct ScreenBox : Drawable {
  // In pixels with y pointing down, going round from the bottom left corner to the top left one.
  Vec2 corners[4];
  Color color;
  void submit(RenderQueue& q) override { q.screenQuad(nullptr, corners, nullptr, color); }
};

struct ScreenLabel : Drawable {
  void submit(RenderQueue& q) override { q.screenText("Hi", {10, 130}, 30, Color::white(), TextAlign::Left); }
};

class RenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { test::useRenderFixtures(); }

  // The scene owns the object, so the returned pointer is only borrowed. A half height of 2 on 180
  // rows gives 180 / 4 = 45 pixels per unit.
  GameObject* camera(float halfHeight) {
    GameObject* cam = rt.activeScene().createObject("camera");
    cam->addComponent<Camera>().orthographicSize = halfHeight;
    return cam;
  }
  // The name serves both as the object's name and as the picture to load. The returned renderer
  // belongs to its object, and callers may adjust it before the frame is drawn.
  SpriteRenderer& sprite(const char* name, Vec3 pos, Vec3 euler = {}) {
    GameObject* g = rt.activeScene().createObject(name);
    g->transform().setPosition(pos);
    g->transform().setLocalEulerAngles(euler);
    auto& r = g->addComponent<SpriteRenderer>();
    r.setSprite(name);
    return r;
  }

  Runtime rt;
  RenderSystem rs;
};

TEST_F(RenderDeviceTest, HeadlessScreenshotShowsTheScene) {
  auto dev = RenderDevice::createOffscreen(320, 180);
  ASSERT_TRUE(dev);
  dev->setClearColor(Color::rgb(0x203040));
  camera(2);  // 45 pixels per unit
  // Submitted first but on a higher layer: must still cover the red square.
  SpriteRenderer& blue = sprite("blue_square", {0.8f, 0, 0});
  blue.setSortingLayerName("front");
  sprite("red_square", {0, 0, 0});
  sprite("green_bar", {0, 1.2f, 0}, {0, 180, 0});  // pivot at its left end: mirrored to the left
  sprite("green_bar", {0, -1.2f, 0});              // unturned: extends to the right
  ScreenBox box;
  box.corners[0] = {0, 20};
  box.corners[1] = {20, 20};
  box.corners[2] = {20, 0};
  box.corners[3] = {0, 0};
  box.color = Color::rgb(0xFFFF00);
  // Both drawables are locals registered by address, so they have to be removed before they go out
  // of scope.
  RenderSystem::add(&box);
  ScreenLabel label;
  RenderSystem::add(&label);
  rt.frame(1 / 60.f);

  std::string path = test::tempPng("scene");
  rs.requestScreenshot(path);
  rs.render(*dev);
  ASSERT_TRUE(rs.lastScreenshotSaved());
  Png png(path);
  ASSERT_TRUE(png.s);
  ASSERT_EQ(png.s->w, 320);
  ASSERT_EQ(png.s->h, 180);

  struct Probe {
    int x, y;
    SDL_Color want;
    const char* what;
  };
  const SDL_Color red{255, 0, 0, 255}, blueC{0, 0, 255, 255}, green{0, 255, 0, 255}, yellow{255, 255, 0, 255},
      bg{0x20, 0x30, 0x40, 255};
  // A world point lands at x = 160 + 45 * x and y = 90 - 45 * y. The bars at heights 1.2 and -1.2
  // are therefore on rows 36 and 144, and columns 115 and 205 lie one unit to the left and right
  // of their pivots.
  const Probe probes[] = {
      {150, 90, red, "red square at the centre"},
      {178, 90, blueC, "higher layer on top though submitted first"},
      {200, 90, blueC, "blue square beside the red one"},
      {315, 175, bg, "background at the corner"},
      {115, 36, green, "bar turned 180 about y lies left of its pivot"},
      {205, 36, bg, "nothing right of the turned bar's pivot"},
      {205, 144, green, "unturned bar lies right of its pivot"},
      {115, 144, bg, "nothing left of the unturned bar's pivot"},
      {10, 10, yellow, "screen quad over the world"},
  };
  for (const Probe& p : probes) {
    SDL_Color got = png.at(p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << p.what << " at " << p.x << "," << p.y << ": got " << str(got);
  }
  // The label: some bright pixels in its box, none outside far from it.
  int bright = 0;
  // Exact glyph pixels depend on the font, so bright ones are counted instead. Asking for both red
  // and blue leaves out the yellow box and the single-coloured sprites.
  for (int y = 130; y < 165; ++y)
    for (int x = 10; x < 50; ++x)
      if (png.at(x, y).r > 200 && png.at(x, y).b > 200) ++bright;
  EXPECT_GT(bright, 20);
  RenderSystem::remove(&box);
  RenderSystem::remove(&label);
}

TEST_F(RenderDeviceTest, BatchesByTextureAndCullsOutsideTheView) {
  auto dev = RenderDevice::createOffscreen(320, 180);
  ASSERT_TRUE(dev);
  camera(2);
  // Preparing a sprite puts its picture into the atlas, and only then does it have a page to
  // compare.
  const Sprite& red = SpriteLibrary::prepare(SpriteLibrary::get("red_square"));
  const Sprite& blue = SpriteLibrary::prepare(SpriteLibrary::get("blue_square"));
  ASSERT_GE(red.texture, 0);
  ASSERT_EQ(red.texture, blue.texture);  // one atlas page
  RenderQueue q;
  const Vec3 square[4] = {{-2, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-2, 0, 0}};
  for (int i = 0; i < 10; ++i) {
    // The sprites run from x = -1 to 0.8, well inside the view, which reaches 160 / 45 = 3.56
    // units to each side.
    q.sprite(i % 2 ? red : blue, Affine::trs({i * 0.2f - 1, 0, 0}, {}, {1, 1, 1}), Color::white(), 0, 0);
    q.quad(nullptr, square, nullptr, Color::rgb(0x808080), 0, 0);  // solid colour shares the page
  }
  q.sprite(red, Affine::trs({100, 0, 0}, {}, {1, 1, 1}), Color::white(), 0, 0);  // far off screen
  // The statistics start again with each beginFrame, so the numbers below belong to a single draw.
  dev->beginFrame();
  dev->draw(q);
  EXPECT_EQ(dev->stats().drawCalls, 1);
  EXPECT_EQ(dev->stats().textureSwitches, 1);
  // Ten sprites and ten quads; the one at x = 100 is counted as culled and not among the items.
  EXPECT_EQ(dev->stats().items, 20);
  EXPECT_EQ(dev->stats().culled, 1);

  // A text between sprites of one layer splits the batch: sprites, text, sprites.
  q.clear();
  q.sprite(red, Affine::identity(), Color::white(), 0, 0);
  // Its order of 1 puts the text between the sprites with orders 0 and 2. They share a page, but
  // joining them would draw one of them on the wrong side of the text, so three draws are needed.
  q.text("score", {0, 0, 0}, 0.5f, Color::white(), TextAlign::Center, 0, 1);
  q.sprite(blue, Affine::identity(), Color::white(), 0, 2);
  dev->beginFrame();
  dev->draw(q);
  EXPECT_EQ(dev->stats().drawCalls, 3);
  EXPECT_EQ(dev->stats().textureSwitches, 3);
  EXPECT_EQ(dev->stats().textsRasterised, 1);
  dev->beginFrame();
  dev->draw(q);
  EXPECT_EQ(dev->stats().textsRasterised, 0);  // cached
}

TEST_F(RenderDeviceTest, SpriteLoadedAfterTheFirstFrameIsUploaded) {
  auto dev = RenderDevice::createOffscreen(320, 180);
  ASSERT_TRUE(dev);
  camera(2);
  sprite("red_square", {-1, 0, 0});
  rt.frame(1 / 60.f);
  rs.render(*dev);
  // The first render has already put the red square to use, so this picture joins the atlas late.
  // Both squares are probed, at 160 - 45 and 160 + 45, because the upload must bring in the new
  // one without spoiling the old.
  sprite("late_yellow", {1, 0, 0});  // only this test uses it: its pixels arrive as a partial upload
  std::string path = test::tempPng("late");
  rs.requestScreenshot(path);
  rs.render(*dev);
  Png png(path);
  ASSERT_TRUE(png.s);
  EXPECT_TRUE(near(png.at(205, 90), SDL_Color{255, 255, 0, 255})) << str(png.at(205, 90));
  EXPECT_TRUE(near(png.at(115, 90), SDL_Color{255, 0, 0, 255})) << str(png.at(115, 90));
}

TEST_F(RenderDeviceTest, ResizeKeepsTheVerticalExtent) {
  auto dev = RenderDevice::createOffscreen(320, 180);
  ASSERT_TRUE(dev);
  camera(2);
  struct Case {
    int w, h;
    float ppu;
  };
  // Only the height sets the scale: 180 / 4 = 45 at both widths, and 360 / 4 = 90. A wider screen
  // just shows more at the sides.
  for (Case c : {Case{320, 180, 45}, Case{640, 180, 45}, Case{320, 360, 90}}) {
    dev->resize(c.w, c.h);
    dev->beginFrame();
    EXPECT_EQ(Screen::width(), c.w);
    EXPECT_EQ(Screen::height(), c.h);
    EXPECT_FLOAT_EQ(dev->pixelsPerUnit(), c.ppu);
    EXPECT_NEAR(dev->worldToPixel({0, 2}).y, 0, 1e-3) << c.w << "x" << c.h;  // top edge
    EXPECT_NEAR(dev->worldToPixel({0, -2}).y, c.h, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(dev->worldToPixel({0, 0}).x, c.w / 2.f, 1e-3);
  }
}

// A camera that must keep 3 units to each side in sight: a screen too narrow for them sees more
// height instead, all of it above (the bottom edge stays), or half above and half below.
TEST_F(RenderDeviceTest, NarrowScreenKeepsTheSidesInSightWithMoreHeight) {
  auto dev = RenderDevice::createOffscreen(320, 180);
  ASSERT_TRUE(dev);
  Camera& cam = *camera(2)->getComponent<Camera>();
  cam.minHalfWidth = 3;
  struct Case {
    int w, h;
    float pivotY, ppu, bottom, top;  // world y at the bottom and top edges
  };
  // At 200x200 the usual 4 units of height would show only 2 to each side, so the scale drops to
  // 200 / 6 and the height grows to 6 units. Pivot 0 puts the 2 extra units on top, giving -2 to
  // 4, and pivot 0.5 shares them, giving -3 to 3. At 160x120 the same rule gives 160 / 6 = 120 /
  // 4.5. The two wide screens already show 3 units to each side and stay at 45.
  for (Case c : {Case{320, 180, 0, 45, -2, 2}, Case{720, 180, 0, 45, -2, 2}, Case{200, 200, 0, 200 / 6.f, -2, 4},
                 Case{160, 120, 0, 120 / 4.5f, -2, 2.5f}, Case{200, 200, 0.5f, 200 / 6.f, -3, 3}}) {
    cam.fitPivotY = c.pivotY;
    dev->resize(c.w, c.h);
    dev->beginFrame();
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " pivot " + std::to_string(c.pivotY);
    EXPECT_NEAR(dev->pixelsPerUnit(), c.ppu, 1e-3) << at;
    // On the narrow screens the sides land exactly on the picture's edges, so the bounds allow for
    // rounding.
    EXPECT_GE(dev->worldToPixel({-3, 0}).x, -1e-3) << at;
    EXPECT_LE(dev->worldToPixel({3, 0}).x, c.w + 1e-3) << at;
    EXPECT_NEAR(dev->worldToPixel({0, c.bottom}).y, c.h, 1e-3) << at;
    EXPECT_NEAR(dev->worldToPixel({0, c.top}).y, 0, 1e-3) << at;
    // The pointer maps back through the same view.
    Vec3 w = cam.screenToWorld({0, static_cast<float>(c.h)});
    // Pointer pixels count downwards, so y equal to the height is the bottom edge of the world
    // view.
    EXPECT_NEAR(w.y, c.bottom, 1e-3) << at;
  }
}

// The fixture has selected SDL's dummy video driver, so a window can be created without a display.
// Reading the screenshot back shows that this back end draws real pixels too.
TEST_F(RenderDeviceTest, WindowBackEndDrawsUnderTheDummyDriver) {
  auto dev = RenderDevice::createWindow("test", 160, 90);
  ASSERT_TRUE(dev);
  EXPECT_FALSE(dev->isOffscreen());
  camera(1);
  sprite("red_square", {0, 0, 0});
  rt.frame(1 / 60.f);
  std::string path = test::tempPng("window");
  rs.requestScreenshot(path);
  rs.render(*dev);
  ASSERT_TRUE(rs.lastScreenshotSaved());
  Png png(path);
  ASSERT_TRUE(png.s);
  EXPECT_TRUE(near(png.at(80, 45), SDL_Color{255, 0, 0, 255})) << str(png.at(80, 45));
}

}  // namespace
}  // namespace bk
