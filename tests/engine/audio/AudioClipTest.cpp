/*
 * Checks clip data on two paths: rendering to 16-bit stereo at a given pitch, and saving to WAV
 * and loading back. Both build their clips from computed samples, so the expected output follows
 * from arithmetic. Malformed and missing files must give a null clip together with an error text.
 */
#include "engine/audio/AudioClip.hpp"

#include <cstdint>

#include "AudioTestSupport.hpp"

namespace bk::test {
namespace {

// A stereo ramp: left rises from 0, right is the negated left, so interpolation and channel order
// are both visible.
AudioClip ramp(int frames) {
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    s[2 * i] = 0.5f * i / frames;
    s[2 * i + 1] = -0.5f * i / frames;
  }
  return AudioClip("ramp", 2, std::move(s));
}

TEST(AudioClip, PitchResamplesByTheFactor) {
  AudioClip clip = ramp(1000);
  struct Case {
    float pitch;
    int frames;
  };
  for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 1999}, Case{1.7f, 588}}) {
    SCOPED_TRACE(c.pitch);
    std::vector<int16_t> out;
    clip.renderStereo16(c.pitch, out);
    // The expected counts equal floor(999 / pitch) + 1, which keeps the last read position within
    // source frame 999. At 1.7, 999 / 1.7 = 587.6 gives 588 frames; at 0.5 the result is 1999, not
    // 2000.
    ASSERT_EQ(clip.framesAtPitch(c.pitch), c.frames);
    ASSERT_EQ(out.size(), static_cast<size_t>(c.frames) * 2);
    for (int j = 0; j < c.frames; j += 37) {
      // Output frame j reads the ramp at j * pitch. For j = 37 at pitch 2 that is source frame 74,
      // so 0.037 * 32768 = 1212.4, matched to within one 16-bit step.
      float expected = 0.5f * (j * c.pitch) / 1000 * 32768;
      EXPECT_NEAR(out[2 * j], expected, 1.0) << j;
      EXPECT_NEAR(out[2 * j + 1], -expected, 1.0) << j;
    }
  }
}

TEST(AudioClip, WavRoundTripsAndBadFilesAreRefused) {
  TempFolder dir;
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    std::vector<int16_t> s(2000 * channels);
    // The values scatter over -30000 to 29999, which fits int16_t.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i * 7919) % 60000 - 30000);
    AudioClip clip("x", channels, s);
    std::string path = dir.file("x.wav"), err;
    ASSERT_TRUE(clip.saveWav(path, &err)) << err;
    auto back = AudioClip::load(path, "x", &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->channels(), channels);
    ASSERT_EQ(back->frames(), 2000);
    for (int i = 0; i < 2000; i += 13)
      for (int c = 0; c < channels; ++c) EXPECT_FLOAT_EQ(back->sample(i, c), clip.sample(i, c));
  }
  dir.write("bad.wav", "RIFF....WAVEnot really a wave file");
  dir.write("bad.ogg", "OggS but not really");
  for (const char* name : {"bad.wav", "bad.ogg", "missing.wav"}) {
    std::string err;
    EXPECT_EQ(AudioClip::load(dir.file(name), "bad", &err), nullptr) << name;
    EXPECT_FALSE(err.empty()) << name;
  }
}

}  // namespace
}  // namespace bk::test
