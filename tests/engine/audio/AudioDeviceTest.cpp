/*
 * Exercises the audio device through its two backends. The recording backend needs no sound
 * hardware: plays, volume changes and stops go into a bounded log stamped with the runtime's frame
 * and time, so those tests step frames by hand and read the log back. The mixer backend runs on
 * SDL's dummy driver and is timed with the real clock. The voice returned by play is the handle
 * for stopping and querying one sound, while the source number groups voices so that a single
 * volume call reaches them together.
 */
#include "engine/audio/AudioDevice.hpp"

#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SnapshotRegistry.hpp"

namespace bk::test {
namespace {

using Op = PlayRecord::Op;

AudioDevice::Config headless() {
  AudioDevice::Config c;
  c.headless = true;
  return c;
}

TEST(AudioDevice, RecordingLogsEveryOperationWithVolumeAndPitch) {
  Runtime rt;
  AudioDevice dev;
  ASSERT_EQ(dev.open(headless()), AudioDevice::Backend::Recording);
  auto a = tone("a", 0.5f), b = tone("b", 1);
  rt.frame(0.25f);
  dev.play(*a, 0.8f, 1.5f, false, 7, Op::Play);
  AudioDevice::Voice loop = dev.play(*b, 0.5f, 1, true, 8, Op::Loop);
  // The last argument scales the volume of this one voice, so it is logged at 0.5 * 0.5 = 0.25.
  dev.play(*a, 0.5f, 1, false, 8, Op::PlayOneShot, 0.5f);
  rt.frame(0.25f);
  // Source 8 still has its loop and its one-shot playing, so this one call logs two Volume
  // entries. The one-shot keeps its own scale and lands on 1 * 0.5 = 0.5, while the loop goes to
  // 1.
  dev.setSourceVolume(8, 1);
  dev.stop(loop);
  dev.play(*a, 3, 10, false, 9);      // clamped
  dev.play(*a, 1, 1.234f, false, 9);  // pitch kept to 0.01, as the mixer's resampled copies are

  struct Expect {
    Op op;
    const char* clip;
    float volume, pitch;
    int source;
    int64_t frame;
  };
  // The first three entries fall on frame 1 and the rest on frame 2, after the second step. The
  // out-of-range play with volume 3 and pitch 10 is logged as 1 and 4, and pitch 1.234 as 1.23.
  const Expect expected[] = {
      {Op::Play, "a", 0.8f, 1.5f, 7, 1}, {Op::Loop, "b", 0.5f, 1, 8, 1},   {Op::PlayOneShot, "a", 0.25f, 1, 8, 1},
      {Op::Volume, "b", 1, 1, 8, 2},     {Op::Volume, "a", 0.5f, 1, 8, 2}, {Op::Stop, "b", 1, 1, 8, 2},
      {Op::Play, "a", 1, 4, 9, 2},       {Op::Play, "a", 1, 1.23f, 9, 2},
  };
  ASSERT_EQ(dev.recordCount(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const PlayRecord& r = dev.record(i);
    EXPECT_EQ(r.op, expected[i].op);
    EXPECT_EQ(r.clip, expected[i].clip);
    EXPECT_FLOAT_EQ(r.volume, expected[i].volume);
    EXPECT_FLOAT_EQ(r.pitch, expected[i].pitch);
    EXPECT_EQ(r.source, expected[i].source);
    EXPECT_EQ(r.frame, expected[i].frame);
    EXPECT_DOUBLE_EQ(r.time, 0.25 * expected[i].frame);
  }
  // Three sounds at once need three channels; the stop names the loop's channel.
  EXPECT_NE(dev.record(0).channel, dev.record(1).channel);
  EXPECT_NE(dev.record(1).channel, dev.record(2).channel);
  EXPECT_EQ(dev.record(5).channel, dev.record(1).channel);
}

TEST(AudioDevice, LogKeepsTheLatestEntries) {
  Runtime rt;
  AudioDevice dev;
  AudioDevice::Config c = headless();
  c.recordCapacity = 4;
  dev.open(c);
  auto a = tone("a", 0.1f);
  for (int i = 1; i <= 6; ++i) dev.play(*a, i / 10.f, 1, false);
  // With room for four, plays 1 and 2 have dropped out. Index 0 is the oldest survivor, play 3 at
  // volume 0.3, and index 3 is play 6 at 0.6; the total still counts all six.
  ASSERT_EQ(dev.recordCount(), 4);
  EXPECT_EQ(dev.totalRecorded(), 6u);
  EXPECT_FLOAT_EQ(dev.record(0).volume, 0.3f);
  EXPECT_FLOAT_EQ(dev.record(3).volume, 0.6f);
  // The argument limits the snapshot to the newest two plays, listed oldest first, so index 1 is
  // the play at 0.6.
  nlohmann::json snap = dev.snapshot(2);
  ASSERT_EQ(snap["plays"].size(), 2u);
  EXPECT_EQ(snap["plays"][1]["op"], "play");
  EXPECT_FLOAT_EQ(snap["plays"][1]["volume"].get<float>(), 0.6f);

  // The open device is a section of the headless snapshot, and only while it is open.
  nlohmann::json root;
  SnapshotRegistry::writeAll(root);
  EXPECT_EQ(root["audio"]["backend"], "recording");
  EXPECT_EQ(root["audio"]["plays"].size(), 4u);
  dev.close();
  // Starting from an empty object matters: the audio section written above would otherwise still
  // be there and hide whether the closed device writes one.
  root = nlohmann::json::object();
  SnapshotRegistry::writeAll(root);
  EXPECT_FALSE(root.contains("audio"));
}

TEST(AudioDevice, AFullDeviceTakesOverTheOldestOneShotButNeverALoop) {
  Runtime rt;
  AudioDevice dev;
  dev.open(headless());
  auto hum = tone("hum", 1), hit = tone("hit", 5);
  // 31 loops and the one-shot below fill all 32 voices, so the next play has to displace
  // something.
  for (int i = 0; i < 31; ++i) dev.play(*hum, 1, 1, true, 1, Op::Loop);
  AudioDevice::Voice oldest = dev.play(*hit, 1, 1, false, 2);
  // The hit lasts 5 s, so after 0.1 s it is still sounding and can only end by being taken over.
  rt.frame(0.1f);
  AudioDevice::Voice newer = dev.play(*hit, 1, 1, false, 3);
  EXPECT_NE(newer, 0u);
  EXPECT_FALSE(dev.isPlaying(oldest));
  EXPECT_TRUE(dev.isPlaying(newer));
  // A takeover is logged as a Stop for the displaced voice followed by the new Play, which puts
  // the Stop second from the end.
  EXPECT_EQ(dev.record(dev.recordCount() - 2).op, Op::Stop);
  EXPECT_EQ(dev.playingCount(), 32);

  dev.stop(newer);
  dev.play(*hum, 1, 1, true, 1, Op::Loop);
  testing::internal::CaptureStderr();
  // Now all 32 voices are loops, so a one-shot finds nothing to displace and gets voice 0. The
  // second refusal must not print another line.
  EXPECT_EQ(dev.play(*hit, 1, 1, false, 4), 0u);
  EXPECT_EQ(dev.play(*hit, 1, 1, false, 4), 0u);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(linesWith(err, "audio:"), 1) << err;
  EXPECT_EQ(dev.playingCount(), 32);
}

TEST(AudioDevice, OpeningWithoutARealDeviceFallsBackToRecordingWithOneLine) {
  struct Case {
    const char* what;
    const char* driver;
  };
  for (Case c : {Case{"unknown driver", "bonkadoo_no_such_driver"}, Case{"silent driver", "dummy"}}) {
    SCOPED_TRACE(c.what);
    // The variable has to be set before open, because SDL picks its driver from it when audio is
    // initialised.
    ScopedEnv env("SDL_AUDIODRIVER", c.driver);
    Runtime rt;
    AudioDevice dev;
    testing::internal::CaptureStderr();
    EXPECT_EQ(dev.open(), AudioDevice::Backend::Recording);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesWith(err, "audio:"), 1) << err;
    EXPECT_EQ(AudioDevice::current(), &dev);
    auto a = tone("a", 0.1f);
    EXPECT_TRUE(dev.isPlaying(dev.play(*a, 1, 1, false)));
    EXPECT_EQ(dev.recordCount(), 1);
  }
}

TEST(AudioDevice, MixerPlaysResampledVoicesOnTheDummyDriver) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  AudioDevice dev;
  AudioDevice::Config c;
  // The dummy driver is refused under the default configuration, as the test above shows, so it
  // has to be allowed explicitly.
  c.acceptSilentDriver = true;
  c.chunkCacheEntries = 2;
  ASSERT_EQ(dev.open(c), AudioDevice::Backend::Mixer);
  auto hum = tone("hum", 0.2f), blip = tone("blip", 0.2f);

  AudioDevice::Voice loop = dev.play(*hum, 1, 1, true, 1, Op::Loop);
  AudioListener::setVolume(0.5f);
  // The low byte of a voice is its mixer channel, which lets the test ask SDL_mixer directly.
  int channel = static_cast<int>(loop & 0xff);
  // Passing -1 reads the volume without changing it. The listener's 0.5 gives 64 of 128, and the
  // source's 0.5 below halves that again to 32.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  dev.setSourceVolume(1, 0.5f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  // The listener volume is static state, so it goes back to 1 before anything else plays.
  AudioListener::setVolume(1);

  // A 0.2 s clip at pitch 2 is over in about 0.1 s of real time.
  auto t0 = std::chrono::steady_clock::now();
  AudioDevice::Voice v = dev.play(*blip, 1, 2, false, 2);
  EXPECT_TRUE(dev.isPlaying(v));
  // The 3 s limit keeps a voice that never ends from hanging the test; the checks after the loop
  // then fail instead.
  while (dev.isPlaying(v) && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_FALSE(dev.isPlaying(v));
  EXPECT_GT(took, 0.05);
  EXPECT_LT(took, 1.0);

  // More pitches than the cache holds: idle copies go, the playing loop's stays.
  for (float pitch : {1.5f, 2.5f, 3.f, 0.5f}) dev.stop(dev.play(*blip, 1, pitch, false, 2));
  // Six clip and pitch pairs have been played by now, against two cache entries.
  EXPECT_LE(dev.cachedChunks(), 2);
  EXPECT_TRUE(dev.isPlaying(loop));
  EXPECT_GT(dev.position(loop), 0.f);
  dev.stop(loop);
  EXPECT_FALSE(dev.isPlaying(loop));
}

}  // namespace
}  // namespace bk::test
