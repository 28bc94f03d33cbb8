/*
 * Checks how text is measured, turned into pixels and kept as textures. Measuring and rasterising
 * go through static calls without a render device; the cache test alone creates one, offscreen.
 * The font files are shared state in FontLibrary, so the test that swaps them has to restore them.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/TextTextureCache.hpp"

namespace bk {
namespace {

TEST(Text, MeasuresWithoutADevice) {
  test::useRenderFixtures();
  Vec2 hello = RenderQueue::measureText("Hello", 20);
  EXPECT_GT(hello.x, 0);
  EXPECT_GT(hello.y, 0);
  EXPECT_GT(RenderQueue::measureText("Hello, world", 20).x, hello.x);
  EXPECT_GT(RenderQueue::measureText("Hello", 40).y, hello.y * 1.8f);
  EXPECT_GT(RenderQueue::measureText("Hello", 20, true).x, hello.x);  // bold is wider
  EXPECT_EQ(RenderQueue::measureText("", 20).x, 0);
}

TEST(Text, MissingFontIsReportedOnceAndTextIsSkipped) {
  test::useRenderFixtures();
  FontLibrary::setFontFiles("/nonexistent/NoSuchFont.ttf", "");
  ::testing::internal::CaptureStderr();
  Vec2 a = RenderQueue::measureText("Hello", 20);
  Vec2 b = RenderQueue::measureText("Hello", 30);
  EXPECT_EQ(FontLibrary::rasterize("Hello", 20, false, 0, TextAlign::Left), nullptr);
  std::string err = ::testing::internal::GetCapturedStderr();
  FontLibrary::setFontFiles("", "");
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(b.y, 0);
  EXPECT_NE(err.find("NoSuchFont.ttf"), std::string::npos) << err;
  // Three requests fail, two measurements and one rasterize(), yet together they may print only
  // one line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_TRUE(FontLibrary::available());
}

TEST(Text, CacheDropsTheLeastRecentlyUsed) {
  test::useRenderFixtures();
  auto dev = RenderDevice::createOffscreen(64, 64);
  ASSERT_TRUE(dev);
  TextTextureCache cache(dev->renderer(), 3);
  const char* words[] = {"one", "two", "three", "four"};
  for (const char* w : words) ASSERT_TRUE(cache.get(w, 16, false, 0, TextAlign::Left));
  EXPECT_EQ(cache.size(), 3);
  // Four misses so far. Reading the count also resets it, which the 0 expected below relies on.
  EXPECT_EQ(cache.takeRasterisedCount(), 4);
  cache.get("four", 16, false, 0, TextAlign::Left);
  cache.get("three", 16, false, 0, TextAlign::Left);
  EXPECT_EQ(cache.takeRasterisedCount(), 0);
  // From oldest to newest the cache now holds two, four, three. Size 17 pushes out "two" and the
  // return of "one" pushes out "four", so both calls rasterise.
  cache.get("four", 17, false, 0, TextAlign::Left);  // another size is another picture
  cache.get("one", 16, false, 0, TextAlign::Left);   // was dropped first
  EXPECT_EQ(cache.takeRasterisedCount(), 2);
  const auto* wrapped = cache.get("a long line that wraps", 16, false, 60, TextAlign::Center);
  ASSERT_TRUE(wrapped);
  EXPECT_GT(wrapped->height, 2 * RenderQueue::measureText("a", 16).y - 1);
}

}  // namespace
}  // namespace bk
