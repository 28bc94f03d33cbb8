/*
 * Writes small clips with GifWriter and reads the result back with giflib, so the check does not
 * depend on the writer's own idea of the format. The calls run open, addFrame for each picture,
 * then close, and each reports failure through its return value and an error string. The second
 * test covers the ways out without a finished clip: an open that fails and a writer destroyed
 * before close.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/GifWriter.hpp"

namespace bk {
namespace {

namespace fs = std::filesystem;

// Gives opaque pixels of 4 bytes each with no padding between rows, which is why callers pass
// width * 4 as the stride.
std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
  return px;
}

TEST(GifWriterTest, WritesALoopingAnimationThatDecodesFrameByFrame) {
  const fs::path dir = fs::path(::testing::TempDir()) / "bk_gif_ok";
  // Files left by an earlier run would otherwise blur the checks on what this run leaves behind.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "clip.gif").string();
  GifWriter gif;
  std::string error;
  ASSERT_TRUE(gif.open(path, 64, 36, &error)) << error;
  auto red = solid(64, 36, 230, 20, 20), blue = solid(64, 36, 20, 40, 220);
  // A white stripe in the second frame: the palette of each frame is its own.
  for (int y = 10; y < 20; ++y)
    for (int x = 0; x < 64; ++x)
      blue[static_cast<size_t>((y * 64 + x) * 4)] = blue[static_cast<size_t>((y * 64 + x) * 4 + 1)] = 255;
  // The third argument is the frame's delay in hundredths of a second, the unit GIF stores.
  ASSERT_TRUE(gif.addFrame(red.data(), 64 * 4, 8, &error)) << error;
  ASSERT_TRUE(gif.addFrame(blue.data(), 64 * 4, 8, &error)) << error;
  ASSERT_TRUE(gif.addFrame(red.data(), 64 * 4, 1, &error)) << error;
  ASSERT_TRUE(gif.close(&error)) << error;
  EXPECT_FALSE(fs::exists(path + ".part"));

  int err = 0;
  GifFileType* in = DGifOpenFileName(path.c_str(), &err);
  ASSERT_NE(in, nullptr) << GifErrorString(err);
  // Slurping decodes the whole file into SavedImages; the image count and the pixels below are
  // there only after it.
  ASSERT_EQ(DGifSlurp(in), GIF_OK);
  EXPECT_EQ(in->SWidth, 64);
  EXPECT_EQ(in->SHeight, 36);
  ASSERT_EQ(in->ImageCount, 3);
  // GIF pixels are palette indices. A frame's own colour map takes precedence, and the file's
  // shared one serves frames without any.
  auto colourAt = [in](int frame, int x, int y) {
    const SavedImage& im = in->SavedImages[frame];
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : in->SColorMap;
    return map->Colors[im.RasterBits[y * im.ImageDesc.Width + x]];
  };
  EXPECT_GT(colourAt(0, 5, 5).Red, 200);
  EXPECT_GT(colourAt(1, 5, 5).Blue, 200);
  // Row 15 lies in the stripe, where red and green were raised to 255. The plain blue has a green
  // of only 40, so this passes only if the stripe survived.
  EXPECT_GT(colourAt(1, 5, 15).Green, 200);
  GraphicsControlBlock gcb;
  ASSERT_EQ(DGifSavedExtensionToGCB(in, 1, &gcb), GIF_OK);
  EXPECT_EQ(gcb.DelayTime, 8);
  ASSERT_EQ(DGifSavedExtensionToGCB(in, 2, &gcb), GIF_OK);
  // The third frame asked for a delay of 1 and is stored with 2.
  EXPECT_EQ(gcb.DelayTime, 2) << "shorter frames are slowed down by viewers anyway";
  DGifCloseFile(in, &err);
}

TEST(GifWriterTest, AFolderThatCannotBeWrittenGivesOneLineNamingTheFileAndLeavesNothing) {
  const fs::path dir = fs::path(::testing::TempDir()) / "bk_gif_missing" / "not" / "there";
  // Removing the top folder makes sure that the nested one is missing, so open has nowhere to
  // create its file.
  fs::remove_all(fs::path(::testing::TempDir()) / "bk_gif_missing");
  const std::string path = (dir / "clip.gif").string();
  GifWriter gif;
  std::string error;
  EXPECT_FALSE(gif.open(path, 32, 32, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_FALSE(gif.isOpen());
  auto px = solid(32, 32, 1, 2, 3);
  // After a failed open the later calls must fail as well, so a caller that carries on still gets
  // no file.
  EXPECT_FALSE(gif.addFrame(px.data(), 32 * 4, 5, &error));
  EXPECT_FALSE(gif.close(&error));
  EXPECT_FALSE(fs::exists(path));

  // Abandoned half-way: neither the file nor its part is left.
  const fs::path ok = fs::path(::testing::TempDir()) / "bk_gif_abandoned";
  fs::create_directories(ok);
  {
    // The scope ends without a close, so it is the writer's destructor that has to clear up the
    // unfinished clip.
    GifWriter half;
    ASSERT_TRUE(half.open((ok / "half.gif").string(), 32, 32, &error)) << error;
    ASSERT_TRUE(half.addFrame(px.data(), 32 * 4, 5, &error));
  }
  EXPECT_FALSE(fs::exists(ok / "half.gif"));
  EXPECT_FALSE(fs::exists(ok / "half.gif.part"));
}

}  // namespace
}  // namespace bk
