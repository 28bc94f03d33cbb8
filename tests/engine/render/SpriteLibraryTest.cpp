#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "RenderTestSupport.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace bk {
namespace {

int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

SDL_Color atlasPixel(const Sprite& s, float u, float v) {
  SpriteLibrary::prepare(s);
  SDL_Surface* page = SpriteLibrary::atlas().page(s.texture);
  int x = static_cast<int>((s.u0 + (s.u1 - s.u0) * u) * page->w);
  int y = static_cast<int>((s.v0 + (s.v1 - s.v0) * v) * page->h);
  const auto* p = static_cast<const Uint8*>(page->pixels) + y * page->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteLibrary, BadFilesGiveOneMessageAndAVisiblePlaceholder) {
  test::useRenderFixtures();
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"nowhere/missing", "cannot read"},
      {"not_svg", "not an SVG"},
      {"truncated", "no usable width"},
      // Sizes a part would be drawn at far below a pixel or far beyond any page.
      {"huge_size", "1e+30x100 px is outside"},
      {"tiny_size", "0.001x0.001 px is outside"},
      {"endless_size", "no usable width"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const Sprite& s = SpriteLibrary::get(c.name);
    const Sprite& again = SpriteLibrary::get(c.name);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(&s, &again);
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_NE(err.find(std::string(c.name) + ".svg"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(SpriteLibrary::isPlaceholder(s));
    ASSERT_GE(s.texture, 0);
    EXPECT_GT(s.width, 0);
    // Magenta and black cells side by side.
    SDL_Color a = atlasPixel(s, 0.1f, 0.1f), b = atlasPixel(s, 0.35f, 0.1f);
    EXPECT_TRUE(test::near(a, {255, 0, 255, 255})) << test::str(a);
    EXPECT_TRUE(test::near(b, {0, 0, 0, 255})) << test::str(b);
    EXPECT_EQ(b.a, 255);
  }
  EXPECT_FALSE(SpriteLibrary::isPlaceholder(SpriteLibrary::get("red_square")));
}

TEST(SpriteLibrary, SizePivotAndDensityBuckets) {
  test::useRenderFixtures();
  SpriteLibrary::setViewPixelsPerUnit(256);  // from any earlier density, far enough to come back down
  SpriteLibrary::setViewPixelsPerUnit(30);
  const Sprite& bar = SpriteLibrary::get("green_bar");
  EXPECT_FLOAT_EQ(bar.width, 2.f);  // 200 SVG px
  EXPECT_FLOAT_EQ(bar.height, 0.5f);
  EXPECT_FLOAT_EQ(bar.pivot.x, 0.f);  // from green_bar.json
  EXPECT_FLOAT_EQ(bar.pivot.y, 0.5f);
  EXPECT_EQ(SpriteLibrary::pixelWidth(bar), 64);  // 30 px/unit rounds up to the 32 bucket
  SDL_Color mid = atlasPixel(bar, 0.5f, 0.5f);
  EXPECT_TRUE(test::near(mid, {0, 255, 0, 255})) << test::str(mid);

  struct Step {
    float viewPpu;
    float bucket;
  };
  // Up at once; a small drop keeps the sharper pictures; a large drop rasterises again.
  for (Step s : {Step{45, 48}, Step{40, 48}, Step{33, 48}, Step{20, 24}}) {
    SpriteLibrary::setViewPixelsPerUnit(s.viewPpu);
    EXPECT_FLOAT_EQ(SpriteLibrary::rasterPixelsPerUnit(), s.bucket) << s.viewPpu;
    EXPECT_EQ(SpriteLibrary::pixelWidth(bar), static_cast<int>(2 * s.bucket)) << s.viewPpu;  // same reference
    EXPECT_NEAR((bar.u1 - bar.u0) * SpriteLibrary::atlas().pageSize(), 2 * s.bucket, 1e-3);
  }

  ::testing::internal::CaptureStderr();
  const Sprite& bad = SpriteLibrary::get("bad_pivot");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("bad_pivot.json"), std::string::npos) << err;
  EXPECT_FLOAT_EQ(bad.pivot.x, 0.5f);
  EXPECT_FALSE(SpriteLibrary::isPlaceholder(bad));
}

// A run that never draws never rasterises: get() knows the size and pivot from the file, the
// first draw makes the picture, within the frame's time for it.
TEST(SpriteLibrary, RasterisedOnFirstDrawOnly) {
  test::useRenderFixtures();
  const Sprite& s = SpriteLibrary::get("red_square");
  if (s.texture >= 0) GTEST_SKIP() << "drawn by an earlier test in this process";
  EXPECT_EQ(s.texture, Sprite::kNotRasterised);
  EXPECT_GT(s.width, 0);
  RenderQueue q;
  // A frame whose time for rasterising is spent leaves the item for a later frame.
  SpriteLibrary::startFrame(1e-6);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  q.sprite(s, Affine::identity(), Color{1, 1, 1, 1}, 0, 0);
  EXPECT_EQ(q.itemCount(), 0);
  EXPECT_EQ(s.texture, Sprite::kNotRasterised);
  SpriteLibrary::startFrame(0);
  q.sprite(s, Affine::identity(), Color{1, 1, 1, 1}, 0, 0);
  ASSERT_GE(s.texture, 0);
  EXPECT_EQ(q.items().front().texture, s.texture);
  SDL_Color mid = atlasPixel(s, 0.5f, 0.5f);
  EXPECT_TRUE(test::near(mid, {255, 0, 0, 255})) << test::str(mid);
}

// Pictures asked for but not drawn are made on another thread and handed over without waiting;
// the draw then only copies them into the atlas.
TEST(SpriteLibrary, PicturesAreMadeAheadOnAnotherThread) {
  test::useRenderFixtures();
  const Sprite& s = SpriteLibrary::get("blue_square");
  if (s.texture >= 0) GTEST_SKIP() << "drawn by an earlier test in this process";
  SpriteLibrary::prepareAhead();
  int handed = 0;
  for (int i = 0; i < 2000 && handed == 0; ++i) {
    handed += SpriteLibrary::prepareWaiting();
    if (handed == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(handed, 1);
  EXPECT_EQ(s.texture, Sprite::kNotRasterised) << "handed over, not yet in the atlas";
  RenderQueue q;
  q.sprite(s, Affine::identity(), Color{1, 1, 1, 1}, 0, 0);
  ASSERT_GE(s.texture, 0);
  SDL_Color mid = atlasPixel(s, 0.5f, 0.5f);
  EXPECT_TRUE(test::near(mid, {0, 0, 255, 255})) << test::str(mid);
}

TEST(SpriteAtlas, PacksWithoutOverlapAndOpensPagesWhenFull) {
  SpriteAtlas atlas(128);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pic, nullptr, 0xFFFFFFFF);
  std::vector<SpriteAtlas::Region> got;
  for (int i = 0; i < 20; ++i) {
    SpriteAtlas::Region r;
    ASSERT_TRUE(atlas.add(pic, r));
    got.push_back(r);
  }
  EXPECT_EQ(atlas.pageCount(), 2);  // 4 x 5 cells of 34x24 fit on a 128 page
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_LE(got[i].x + got[i].w, 128);
    EXPECT_LE(got[i].y + got[i].h, 128);
    for (size_t j = i + 1; j < got.size(); ++j) {
      if (got[i].page != got[j].page) continue;
      SDL_Rect a{got[i].x, got[i].y, got[i].w, got[i].h}, b{got[j].x, got[j].y, got[j].w, got[j].h};
      EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << i << " and " << j;
    }
  }
  SDL_Surface* huge = SDL_CreateRGBSurfaceWithFormat(0, 200, 10, 32, SDL_PIXELFORMAT_RGBA32);
  SpriteAtlas::Region r;
  EXPECT_FALSE(atlas.add(huge, r));
  SDL_FreeSurface(huge);
  SDL_FreeSurface(pic);
}

}  // namespace
}  // namespace bk
