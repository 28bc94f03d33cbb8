/*
 * Tests the library that finds clips by name from a folder of sound files and a recipes.json of
 * synthesised sounds. Each test fills a temporary folder, calls loadAll and then looks at its
 * report, the clips and the lines printed to stderr. An authored file takes precedence over a
 * recipe of the same name, the recipe serves as fallback if that file is broken, and problems are
 * reported in one line each.
 */
#include "engine/audio/ClipLibrary.hpp"

#include "AudioTestSupport.hpp"

namespace bk::test {
namespace {

const char* kRecipes = R"({
  "beep": {"length": 0.1, "layers": [{"wave": "sine", "freq": 880}]},
  "boop": {"length": 0.2, "layers": [{"wave": "square", "freq": 220}]}
})";

TEST(ClipLibrary, MissingNameWarnsOncePerName) {
  TempFolder dir;
  dir.write("recipes.json", kRecipes);
  ClipLibrary lib(dir.path());
  lib.loadAll();
  // Capturing starts after loadAll, so only the lookups are counted. Two lines for three failed
  // lookups show that the repeated name stays quiet and that the hit on \"beep\" prints nothing.
  testing::internal::CaptureStderr();
  EXPECT_NE(lib.get("beep"), nullptr);
  EXPECT_EQ(lib.get("nope"), nullptr);
  EXPECT_EQ(lib.get("nope"), nullptr);
  EXPECT_EQ(lib.get("other"), nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(err, "\"nope\""), 1) << err;
  EXPECT_EQ(linesWith(err, "\"other\""), 1) << err;
  EXPECT_EQ(linesWith(err, "audio:"), 2) << err;
}

// Start-up checks recipes but renders nothing: a clip is made when first measured or played, and
// one that renders silence says so once then and stays silent. Voice files added by name decode
// when first needed too.
TEST(ClipLibrary, ClipsAreMadeWhenFirstNeeded) {
  TempFolder dir;
  dir.write("recipes.json", R"({
    "beep": {"length": 0.1, "layers": [{"wave": "sine", "freq": 880}]},
    "hush": {"length": 0.1, "layers": [{"wave": "sine", "freq": 880, "gain": 0}]}
  })");
  ASSERT_TRUE(tone("line", 0.4f)->saveWav(dir.file("line.wav")));
  dir.write("broken.wav", "RIFF1234WAVEjunk");
  ClipLibrary lib(dir.path());
  auto report = lib.loadAll();
  // The report counts recipes accepted, not sounds rendered: \"beep\" is included here although it
  // is not made until its length is asked for.
  EXPECT_EQ(report.synthesised, 2);
  const AudioClip* beep = lib.get("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_FALSE(beep->made());
  EXPECT_NEAR(beep->length(), 0.1f, 1e-3f);
  EXPECT_TRUE(beep->made());
  EXPECT_GT(beep->peak(), 0.5f);

  const AudioClip* line = lib.addFile("voice_line", dir.file("line.wav"));
  const AudioClip* broken = lib.addFile("broken_line", dir.file("broken.wav"));
  // Adding a file returns a clip without decoding it. Asking for the length on the next line is
  // what triggers the decode.
  EXPECT_FALSE(line->made());
  EXPECT_NEAR(line->length(), 0.4f, 1e-3f);
  // Whatever loadAll printed stays out of the capture, so the counts below cover only what the
  // clips report when first needed.
  testing::internal::CaptureStderr();
  EXPECT_EQ(lib.get("hush")->frames(), 0);
  // The second use of the silent clip must not report it again; only the frames() call above does.
  EXPECT_EQ(lib.get("hush")->framesAtPitch(1), 0);
  // A file that cannot be decoded leaves a usable clip object with no frames rather than a null
  // pointer.
  EXPECT_EQ(broken->frames(), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(err, "\"hush\""), 1) << err;
  EXPECT_EQ(linesWith(err, "broken.wav"), 1) << err;
}

TEST(ClipLibrary, AuthoredFileWinsOverItsRecipe) {
  TempFolder dir;
  dir.write("recipes.json", kRecipes);
  // The file lasts 0.5 s against 0.1 s in the recipe, so the length alone tells which of the two
  // was used.
  ASSERT_TRUE(tone("beep", 0.5f)->saveWav(dir.file("beep.wav")));
  ASSERT_TRUE(tone("extra", 0.3f)->saveWav(dir.file("extra.wav")));
  ClipLibrary lib(dir.path());
  auto report = lib.loadAll();
  // Both files are decoded, with or without a recipe of their own. Only \"boop\" is left to
  // synthesise, since the \"beep\" recipe is overridden.
  EXPECT_EQ(report.decoded, 2);
  EXPECT_EQ(report.synthesised, 1);
  EXPECT_EQ(report.failed, 0);
  EXPECT_GE(report.milliseconds, 0.0);
  ASSERT_TRUE(lib.get("beep") && lib.get("extra") && lib.get("boop"));
  EXPECT_NEAR(lib.get("beep")->length(), 0.5f, 1e-4);
  EXPECT_NEAR(lib.get("extra")->length(), 0.3f, 1e-4);
  EXPECT_NEAR(lib.get("boop")->length(), 0.2f, 1e-4);
}

TEST(ClipLibrary, DecodesOggWithoutAnOpenDevice) {
  TempFolder dir;
  // The copy takes the name of a recipe, and its 0.25 s differ from the recipe's 0.2 s, which
  // shows that the Ogg file won.
  std::filesystem::copy_file(std::string(BONKADOO_TEST_DIR) + "/engine/audio/data/tone.ogg", dir.file("boop.ogg"));
  dir.write("recipes.json", kRecipes);
  ClipLibrary lib(dir.path());
  auto report = lib.loadAll();
  EXPECT_EQ(report.decoded, 1);
  EXPECT_EQ(report.failed, 0);
  const AudioClip* boop = lib.get("boop");
  ASSERT_NE(boop, nullptr);
  EXPECT_EQ(boop->channels(), 1);
  // Vorbis is lossy, so length and peak are compared more loosely than for the WAV files.
  EXPECT_NEAR(boop->length(), 0.25f, 0.01f);
  EXPECT_NEAR(boop->peak(), 0.5f, 0.05f);
}

TEST(ClipLibrary, BadAssetsAreReportedOnceAndSkipped) {
  struct Case {
    const char* what;
    const char* recipes;
    const char* brokenFile;  // written as-is, or null
    int clips, failed;
    const char* mentions;
  };
  // An unreadable recipes.json leaves no clips, while one bad entry costs only itself and \"beep\"
  // survives. In the last case the broken beep.wav counts as one failure, yet both recipes still
  // yield clips.
  const Case cases[] = {
      {"recipes not JSON", "{ \"beep\": ", nullptr, 0, 1, "recipes.json"},
      {"recipes not an object", "[1, 2]", nullptr, 0, 1, "recipes.json"},
      {"one bad recipe", R"({"beep": {"length": 0.1, "layers": [{"wave": "sine", "freq": 880}]},
                             "bad": {"length": 0.1, "layers": [{"wave": "hiss"}]}})",
       nullptr, 1, 1, "\"bad\""},
      {"broken authored file falls back to the recipe", kRecipes, "beep.wav", 2, 1, "beep.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh folder, so a broken file from one cannot affect the next.
    TempFolder dir;
    dir.write("recipes.json", c.recipes);
    if (c.brokenFile) dir.write(c.brokenFile, "RIFF1234WAVEjunk");
    ClipLibrary lib(dir.path());
    testing::internal::CaptureStderr();
    auto report = lib.loadAll();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lib.size(), c.clips);
    EXPECT_EQ(report.failed, c.failed);
    // Exactly one line in total and one naming the culprit: a problem must be neither silent nor
    // reported twice.
    EXPECT_EQ(linesWith(err, "audio:"), 1) << err;
    EXPECT_EQ(linesWith(err, c.mentions), 1) << err;
  }
}

}  // namespace
}  // namespace bk::test
