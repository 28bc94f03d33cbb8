/*
 * Feeds small JSON recipes to the clip synthesiser and measures the samples that come back: their
 * level, pitch, repeat gaps and loop seam. make() yields a clip, or null plus an error text, and
 * the measuring helpers turn seconds into sample indices by multiplying with the sample rate,
 * which fits clips of one channel. A window passed to them must therefore lie inside the clip. The
 * last two tests take the shipped recipes.json instead, one checking each rendered clip through
 * ClipLibrary and one timing a batch of a hundred.
 */
#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "AudioTestSupport.hpp"
#include "engine/audio/ClipLibrary.hpp"

namespace bk::test {
namespace {

using nlohmann::json;

// A new ClipSynth is built for each call, so two equal results cannot come from something kept
// inside one synth object. On a refused recipe the result is null and the reason lands in error,
// if the caller passed one.
std::unique_ptr<AudioClip> make(const json& recipe, std::string* error = nullptr) {
  ClipSynth synth;
  return synth.synthesize("test", recipe, error);
}

// Takes the absolute value, so a negative swing counts as much as a positive one.
float maxAbs(const AudioClip& c) {
  float m = 0;
  for (float s : c.floatSamples()) m = std::max(m, std::fabs(s));
  return m;
}

// Frequency from rising zero crossings between two times.
float frequencyBetween(const AudioClip& c, float from, float to) {
  const auto& s = c.floatSamples();
  int a = static_cast<int>(from * AudioClip::kSampleRate), b = static_cast<int>(to * AudioClip::kSampleRate);
  int first = -1, last = -1, crossings = 0;
  // Starts at a + 1 because each step looks back at s[i - 1]; b must not pass the end of the
  // samples.
  for (int i = a + 1; i < b; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      // The first crossing only marks where measuring begins, so crossings counts whole cycles.
      // Four crossings spread over 300 samples are 3 cycles, giving 3 * rate / 300, a hundredth of
      // the sample rate.
      if (first < 0) first = i;
      else ++crossings;
      last = i;
    }
  // With fewer than two crossings there is no full cycle to measure, and first would equal last.
  // Returning 0 avoids that division by zero.
  return crossings > 0 ? crossings * static_cast<float>(AudioClip::kSampleRate) / (last - first) : 0.f;
}

float rms(const AudioClip& c, float from, float to) {
  const auto& s = c.floatSamples();
  int a = static_cast<int>(from * AudioClip::kSampleRate), b = static_cast<int>(to * AudioClip::kSampleRate);
  // Squares are summed in double, so small terms are not lost when a long window builds up a large
  // sum.
  double sum = 0;
  for (int i = a; i < b; ++i) sum += double(s[i]) * s[i];
  // The lower bound of 1 makes an empty window read as 0 instead of dividing by zero.
  return static_cast<float>(std::sqrt(sum / std::max(1, b - a)));
}

// The step from the last sample back to the first, against the largest step inside the clip.
float seamJump(const AudioClip& c) {
  const auto& s = c.floatSamples();
  float inner = 0;
  for (size_t i = 1; i < s.size(); ++i) inner = std::max(inner, std::fabs(s[i] - s[i - 1]));
  // A result near 1 means the wrap is no rougher than the signal itself. The clip must not be
  // empty and must hold at least two differing samples, or front() is undefined and inner stays 0.
  return std::fabs(s.front() - s.back()) / inner;
}

TEST(ClipSynth, SameRecipeGivesSameSamplesAndTheSeedChangesTheNoise) {
  json recipe = json::parse(R"({"length": 0.2, "seed": 4, "layers": [
      {"wave": "noise", "lowpass": [3000, 300]}, {"wave": "saw", "freq": 220, "freqEnd": 110, "gain": 0.5}]})");
  auto a = make(recipe), b = make(recipe);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->floatSamples(), b->floatSamples());
  // Only the seed differs from here on, so any change in the samples comes from it, while the
  // frame count must stay the same.
  recipe["seed"] = 5;
  auto c = make(recipe);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->frames(), a->frames());
  EXPECT_NE(c->floatSamples(), a->floatSamples());
}

TEST(ClipSynth, OutputIsNormalisedToThePeakAndNeverAboveIt) {
  struct Case {
    const char* what;
    const char* recipe;
    // The seconds are the whole expected length, repeats included: four copies of 0.1 s started
    // 0.02 s apart end at 3 * 0.02 + 0.1 = 0.16 s.
    float peakDb, seconds;
  };
  const Case cases[] = {
      {"very quiet layer", R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 300, "gain": 0.001}]})", -3, 0.1f},
      {"loud layers summing", R"({"length": 0.1, "layers": [{"wave": "square", "freq": 100, "gain": 16},
          {"wave": "square", "freq": 100, "gain": 16}, {"wave": "noise", "gain": 16}]})",
       -3, 0.1f},
      {"overlapping repeats", R"({"length": 0.1, "repeat": {"count": 4, "interval": 0.02},
          "layers": [{"wave": "saw", "freq": 200, "gain": 9}]})",
       -3, 0.16f},
      {"own peak", R"({"length": 0.1, "peak": -12, "layers": [{"wave": "triangle", "freq": 500}]})", -12, 0.1f},
      {"resonant filter", R"({"length": 0.1, "layers": [{"wave": "noise", "lowpass": 200, "highpass": 150}]})", -3,
       0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string err;
    auto clip = make(json::parse(c.recipe), &err);
    ASSERT_TRUE(clip) << err;
    // Converts decibels to a linear level: -3 dB is about 0.708 and -12 dB about 0.251.
    float target = std::pow(10.f, c.peakDb / 20.f);
    // The upper bound has no tolerance, since the peak may not be exceeded at all; the lower one
    // allows 0.1 percent, so a clip that is merely quiet enough fails too.
    EXPECT_LE(maxAbs(*clip), target);
    EXPECT_GE(maxAbs(*clip), target * 0.999f);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frames(), static_cast<int>(std::lround(c.seconds * AudioClip::kSampleRate)));
  }
}

TEST(ClipSynth, MalformedRecipesAreRefusedNamingTheKey) {
  struct Case {
    const char* recipe;
    const char* mentions;
  };
  // The mentions text must appear somewhere in the error. For a key inside a layer it holds the
  // layer's index, so a bad second layer has to be reported as layers[1] and not just as a bad
  // freq.
  const Case cases[] = {
      {R"([1, 2])", "must be an object"},
      {R"({"layers": [{"wave": "sine", "freq": 100}]})", "length"},
      {R"({"length": 0.1, "layers": []})", "layers"},
      {R"({"length": 0.1, "layers": [{"wave": "sqaure", "freq": 100}]})", "layers[0].wave"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "frequency": 100}]})", "layers[0].frequency"},
      {R"({"length": 0.1, "layers": [{"wave": "sine"}]})", "layers[0].freq"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": "high"}]})", "layers[0].freq"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 100}, {"wave": "saw", "freq": 0}]})", "layers[1].freq"},
      {R"({"length": 20, "layers": [{"wave": "sine", "freq": 100}]})", "length"},
      {R"({"length": 1, "repeat": {"count": 30, "interval": 1}, "layers": [{"wave": "sine", "freq": 100}]})", "repeat"},
      {R"({"length": 0.1, "layers": [{"wave": "noise", "lowpass": [5, 100]}]})", "layers[0].lowpass"},
      {R"({"length": 0.1, "tremolo": {"rate": 5, "depht": 1}, "layers": [{"wave": "noise"}]})", "tremolo.depht"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 100, "start": 0.2}]})", "layers[0].start"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 100, "gain": 0}]})", "silence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    std::string err;
    // Each recipe is well-formed JSON, as json::parse would throw otherwise, so the refusal comes
    // from the synthesiser and not from the parser.
    EXPECT_EQ(make(json::parse(c.recipe), &err), nullptr);
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

TEST(ClipSynth, SweepsAndPitchDropMoveTheFrequency) {
  auto sweep = make(json::parse(R"({"length": 1, "layers": [{"wave": "sine", "freq": 200, "freqEnd": 800}]})"));
  ASSERT_TRUE(sweep);
  // The sweep follows 200 * 4^t over its one second. The measured value is an average over the
  // window, so it is compared with the pitch at the window's middle: t = 0.025 gives about 207 Hz.
  EXPECT_NEAR(frequencyBetween(*sweep, 0.0f, 0.05f), 200 * std::pow(4.f, 0.025f), 12);
  EXPECT_NEAR(frequencyBetween(*sweep, 0.5f, 0.52f), 400 * std::pow(4.f, 0.01f), 15);  // exponential: halfway is 400
  // The window's middle is 0.97 s, which is 0.03 s before the end, hence 800 * 4^-0.03, about 767
  // Hz.
  EXPECT_NEAR(frequencyBetween(*sweep, 0.95f, 0.99f), 800 * std::pow(4.f, -0.03f), 25);

  auto linear = make(
      json::parse(R"({"length": 1, "layers": [{"wave": "sine", "freq": 200, "freqEnd": 800, "sweep": "linear"}]})"));
  ASSERT_TRUE(linear);
  // A linear sweep is at 200 + 600 * 0.5 = 500 Hz halfway. The exponential one would be at 400
  // there, far outside the tolerance, so this tells the two apart.
  EXPECT_NEAR(frequencyBetween(*linear, 0.49f, 0.51f), 500, 15);

  // A drop of 12 halves the frequency by the end of the clip, from 800 to 400 Hz, so the pitch is
  // read close to both ends.
  auto drop = make(json::parse(R"({"length": 1, "pitchDrop": 12, "layers": [{"wave": "triangle", "freq": 800}]})"));
  ASSERT_TRUE(drop);
  EXPECT_NEAR(frequencyBetween(*drop, 0.0f, 0.02f), 800, 20);
  EXPECT_NEAR(frequencyBetween(*drop, 0.97f, 0.99f), 400, 15);
}

TEST(ClipSynth, RepeatsLeaveGapsAndDecay) {
  auto clip = make(json::parse(R"({"length": 0.05, "repeat": {"count": 3, "interval": 0.1, "decay": 0.5},
      "layers": [{"wave": "sine", "freq": 1000, "attack": 0, "release": 0.002}]})"));
  ASSERT_TRUE(clip);
  // The last of the three copies starts at 2 * 0.1 s and lasts 0.05 s, which makes 0.25 s.
  EXPECT_NEAR(clip->length(), 0.25f, 1e-4);
  // Each window begins 5 ms into its copy and stops 5 ms before its end, which keeps the 2 ms
  // release out of the measurement.
  float first = rms(*clip, 0.005f, 0.045f), second = rms(*clip, 0.105f, 0.145f), third = rms(*clip, 0.205f, 0.245f);
  // The decay multiplies once per repeat, so the copies stand at 1, 0.5 and 0.25. Comparing ratios
  // makes the test independent of the gain that normalising applies.
  EXPECT_NEAR(second / first, 0.5f, 0.02f);
  EXPECT_NEAR(third / first, 0.25f, 0.02f);
  // These two windows lie in the pauses, 0.05 to 0.1 s and 0.15 to 0.2 s, where near silence is
  // expected.
  EXPECT_LT(rms(*clip, 0.055f, 0.095f), first * 0.01f);
  EXPECT_LT(rms(*clip, 0.155f, 0.195f), first * 0.01f);
}

TEST(ClipSynth, LoopsJoinWithoutAJump) {
  // 440.833 Hz leaves a quarter cycle over in 0.3 s: cut straight, the clip would end at a crest
  // and restart at zero.
  json recipe =
      json::parse(R"({"length": 0.3, "layers": [{"wave": "sine", "freq": 440.833, "attack": 0, "release": 0}]})");
  // Attack and release are 0 in this recipe because a fade would bring the end close to zero and
  // hide the jump that the straight cut must show.
  auto cut = make(recipe);
  recipe["loop"] = true;
  auto looped = make(recipe);
  ASSERT_TRUE(cut && looped);
  // Looping has to mend the seam without changing the clip's length.
  EXPECT_EQ(looped->frames(), cut->frames());
  EXPECT_GT(seamJump(*cut), 3.f);
  EXPECT_LE(seamJump(*looped), 1.2f);
}

TEST(ClipSynth, ShippedRecipesAllRenderLevelMatched) {
  std::string folder = std::string(BONKADOO_ASSET_DIR) + "/sounds";
  ClipLibrary lib(folder);
  // What the loader prints to stderr is captured so that it can serve as the failure message
  // below. The capture must be ended before the first check that uses it.
  testing::internal::CaptureStderr();
  auto report = lib.loadAll();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(report.failed, 0) << err;
  for (const char* n : {"click", "pop", "whoosh", "explosion", "coin", "laser", "saw_loop", "hum_loop", "thud", "zap",
                        "ding", "error_buzz"})
    EXPECT_TRUE(lib.has(n)) << n;

  std::ifstream in(folder + "/recipes.json");
  // With exceptions turned off, a missing or broken file gives a discarded value instead of a
  // throw, and the is_object() check then fails the test cleanly.
  json recipes = json::parse(in, nullptr, false);
  ASSERT_TRUE(recipes.is_object());
  // BONKADOO_SOUND_DUMP=<folder> writes them out as WAV, to listen to or measure with sox.
  const char* dump = std::getenv("BONKADOO_SOUND_DUMP");
  for (auto it = recipes.begin(); it != recipes.end(); ++it) {
    SCOPED_TRACE(it.key());
    const AudioClip* c = lib.get(it.key());
    ASSERT_NE(c, nullptr);
    // A recipe without its own peak is held to -3 dB, the same default the normalising test
    // expects.
    EXPECT_NEAR(c->peak(), std::pow(10.f, it.value().value("peak", -3.f) / 20), 1e-4);
    EXPECT_GT(c->length(), 0.02f);
    EXPECT_LT(c->length(), 3.f);
    // seamJump() reads float samples, so the seam is checked just for looping clips stored in that
    // form.
    if (it.value().value("loop", false) && c->isFloat()) {
      EXPECT_LE(seamJump(*c), 1.2f);
    }
    if (dump) {
      EXPECT_TRUE(c->saveWav(std::string(dump) + "/" + it.key() + ".wav"));
    }
  }
}

TEST(ClipSynth, AHundredClipsSynthesiseQuickly) {
  std::ifstream in(std::string(BONKADOO_ASSET_DIR) + "/sounds/recipes.json");
  json recipes = json::parse(in, nullptr, false);
  ASSERT_TRUE(recipes.is_object());
  std::vector<json> list;
  // Goes round the shipped recipes until there are 100 entries. At least one recipe is needed,
  // since the list grows only in the inner loop.
  for (int round = 0; list.size() < 100; ++round)
    for (auto it = recipes.begin(); it != recipes.end() && list.size() < 100; ++it) {
      json r = it.value();
      // The list size rises with each entry and round never falls, so no seed occurs twice: entry
      // 12, if reached in round 1, gets 112. A recipe that comes round again is thus not an exact
      // repeat.
      r["seed"] = round * 100 + static_cast<int>(list.size());
      list.push_back(std::move(r));
    }
  ClipSynth synth;
  double seconds = 0;
  // The clock starts after the list is built, which keeps file reading and JSON parsing out of the
  // measured time.
  auto t0 = std::chrono::steady_clock::now();
  for (const json& r : list) {
    auto clip = synth.synthesize("bench", r);
    ASSERT_TRUE(clip);
    seconds += clip->length();
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("synthesised 100 clips (%.1f s of sound) in %.1f ms\n", seconds, ms);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(ms, 300.0);  // only optimised builds are held to the budget
#endif
}

}  // namespace
}  // namespace bk::test
