/*
 * Tests the audio source component against a recording device, with game time advanced frame by
 * frame. A source turns its clip, volume, pitch, mute and loop settings into device calls, and the
 * tests judge it by the records those calls leave as well as by its own state. Playback is tied to
 * the object's life: deactivating or disabling ends it, and activating starts it only with
 * play-on-awake set.
 */
#include "engine/audio/AudioSource.hpp"

#include "AudioTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace bk::test {
namespace {

using Op = PlayRecord::Op;
constexpr float kFrame = 1 / 60.f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioDevice::Config c;
    c.headless = true;
    device.open(c);
  }
  AudioSource& makeSource(bool active = true) {
    GameObject* g = rt.activeScene().createObject("speaker", nullptr, active);
    return g->addComponent<AudioSource>();
  }
  // Records of one operation, in order.
  std::vector<PlayRecord> recordsOf(Op op) const {
    // The result is a copy, so a list taken earlier does not change when later calls add records.
    std::vector<PlayRecord> out;
    for (const PlayRecord& r : device.records())
      if (r.op == op) out.push_back(r);
    return out;
  }

  // Members are destroyed in reverse order, so the device goes before the runtime that was built
  // first.
  Runtime rt;
  AudioDevice device;
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthOverPitchInGameTime) {
  struct Case {
    float length, pitch, timeScale;
  };
  for (Case c : {Case{0.5f, 1, 1}, Case{0.5f, 2, 1}, Case{0.3f, 0.5f, 1}, Case{0.5f, 1, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch << ", time scale " << c.timeScale);
    Time::setTimeScale(c.timeScale);
    auto clip = tone("c", c.length);
    AudioSource& src = makeSource();
    src.setClip(clip.get());
    src.setPitch(c.pitch);
    src.play();
    // Time::time() is scaled game time. At time scale 0.5 each frame adds only 1/120 s, so the 0.5
    // s clip takes about 60 frames instead of 30 but still measures 0.5 s.
    double start = Time::time();
    while (src.isPlaying() && Time::time() - start < 5) rt.frame(kFrame);
    double heard = Time::time() - start;
    // The end is only noticed on a frame boundary, hence a tolerance of one scaled frame. A 0.3 s
    // clip at pitch 0.5 should last 0.6 s.
    EXPECT_NEAR(heard, c.length / c.pitch, kFrame * c.timeScale + 1e-6);
    // The device is shared by all the cases, so only the last Play record belongs to this one.
    EXPECT_EQ(recordsOf(Op::Play).back().pitch, c.pitch);
    Time::setTimeScale(1);
  }
}

TEST_F(AudioSourceTest, LoopStaysPlayingTakesVolumeAtOnceAndStopsOnDisable) {
  auto hum = tone("hum", 0.2f);
  AudioSource& src = makeSource();
  src.setClip(hum.get());
  src.setLoop(true);
  src.setVolume(0.8f);
  src.play();
  for (int i = 0; i < 290; ++i) rt.frame(kFrame);
  EXPECT_TRUE(src.isPlaying());
  // 290 frames are about 4.833 s, or 24 full passes of 0.2 s plus 0.033 s into the next.
  EXPECT_NEAR(src.time(), std::fmod(290 * kFrame, 0.2f), 1e-3);

  src.setVolume(0.2f);
  src.setMute(true);
  src.setMute(false);
  auto volumes = recordsOf(Op::Volume);
  // Only changes made while the loop plays are logged; setting 0.8 before play left no Volume
  // record. Muting sends volume 0 without ending the voice, and unmuting restores 0.2.
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_FLOAT_EQ(volumes[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(volumes[1].volume, 0);
  EXPECT_FLOAT_EQ(volumes[2].volume, 0.2f);
  EXPECT_TRUE(src.isPlaying());
  nlohmann::json state;
  ASSERT_TRUE(src.snapshot(state));
  EXPECT_EQ(state["clip"], "hum");
  EXPECT_EQ(state["playing"], true);
  EXPECT_FLOAT_EQ(state["volume"].get<float>(), 0.2f);

  src.gameObject().setActive(false);
  EXPECT_FALSE(src.isPlaying());
  ASSERT_EQ(recordsOf(Op::Stop).size(), 1u);
  EXPECT_EQ(recordsOf(Op::Stop)[0].clip, "hum");
  EXPECT_EQ(recordsOf(Op::Loop).size(), 1u);
  src.gameObject().setActive(true);  // not playOnAwake: stays quiet
  rt.frame(kFrame);
  EXPECT_FALSE(src.isPlaying());
  src.play();
  EXPECT_TRUE(src.isPlaying());
  src.setEnabled(false);
  src.play();  // a disabled source ignores play
  EXPECT_FALSE(src.isPlaying());
  // Two loops were started, before and after the deactivation. A third record would mean the
  // disabled source had played.
  EXPECT_EQ(recordsOf(Op::Loop).size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndStopEndsThemAll) {
  auto shot = tone("shot", 0.3f), music = tone("music", 0.1f);
  AudioSource& src = makeSource();
  src.setVolume(0.5f);
  src.setClip(music.get());
  src.play();
  src.playOneShot(shot.get(), 0.5f);
  rt.frame(kFrame);
  src.playOneShot(shot.get());
  auto shots = recordsOf(Op::PlayOneShot);
  ASSERT_EQ(shots.size(), 2u);
  // A one-shot's volume is the source's times its own scale: 0.5 * 0.5 = 0.25 here, and 0.5 * 1 =
  // 0.5 for the second, which leaves the scale out.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(shots[1].volume, 0.5f);
  EXPECT_NE(shots[0].channel, shots[1].channel);
  EXPECT_EQ(shots[0].source, src.id());

  for (int i = 0; i < 12; ++i) rt.frame(kFrame);  // the clip is over, the one-shots are not
  // 13 frames, about 0.217 s, have passed since the start. The 0.1 s clip has ended, while both
  // 0.3 s one-shots still sound and keep the source playing.
  EXPECT_EQ(device.playingCount(), 2);
  EXPECT_TRUE(src.isPlaying());
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(device.playingCount(), 0);
  // Only the two one-shots were cut off. The clip that ran out by itself left no Stop record.
  EXPECT_EQ(recordsOf(Op::Stop).size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeThePooledObjectIsHandedOut) {
  auto pop = tone("pop", 0.1f);
  AudioSource& src = makeSource(false);  // built inactive, as templates are
  src.setClip(pop.get());
  src.setPlayOnAwake(true);
  EXPECT_EQ(device.recordCount(), 0);
  for (int round = 1; round <= 2; ++round) {
    src.gameObject().setActive(true);
    EXPECT_TRUE(src.isPlaying());
    // Each activation adds exactly one Play, so the count equals the round number.
    EXPECT_EQ(recordsOf(Op::Play).size(), static_cast<size_t>(round));
    src.gameObject().setActive(false);
  }
}

TEST_F(AudioSourceTest, ADestroyedClipIsForgottenNotPlayed) {
  auto clip = tone("gone", 0.1f);
  AudioSource& src = makeSource();
  src.setClip(clip.get());
  // The source does not own its clip: destroying it here leaves clip() null, and play then reaches
  // no device call.
  clip.reset();
  EXPECT_EQ(src.clip(), nullptr);
  src.play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(device.recordCount(), 0);
}

}  // namespace
}  // namespace bk::test
