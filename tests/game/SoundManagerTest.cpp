/*
 * Tests which sounds play, on which source and when a request is refused. The fixture builds a
 * small clip library from generated tones, opens a headless audio device and lets the manager run
 * in a bare runtime, so timing follows simulated frames. Voice lines share one channel guarded by
 * AudioTimeChar, loops are judged by their volume, and one-shots by the manager's record of plays.
 * The last test loads the real sound library instead and calls the operations one by one to see
 * that their clips exist. The library must be set before Setup() and released before it is
 * destroyed.
 */
#include "game/feedback/SoundManager.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/state/SaveData.hpp"
#include "game/state/Ulit.hpp"
#include "support/ScopedStore.hpp"

namespace bk {
namespace {

namespace fs = std::filesystem;

// Makes a mono square wave that changes sign every 50 samples, from -0.5 to 0.5. It is audible
// data of an exact length, which is what the timing checks need.
std::unique_ptr<AudioClip> tone(const std::string& name, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.5f : -0.5f;
  return std::make_unique<AudioClip>(name, 1, std::move(s));
}

// A small library: the voice lines are real files in <folder>/voice (as shipped), the effects are
// made in code. Every voice line lasts 0.3 s, so the channel is free again 0.5 s after a request.
class SoundManagerTest : public ::testing::Test {
 protected:
  static constexpr float kLine = 0.3f;

  // The order counts: the files are written before the library that reads the folder is built, and
  // the library is in use before the manager sets itself up.
  void SetUp() override {
    AudioDevice::Config cfg;
    cfg.headless = true;
    device.open(cfg);
    // The process id keeps test processes that run side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("bk_sound_" + std::to_string(getpid()));
    fs::create_directories(folder / "voice");
    for (const char* arr : {"hurt", "laugh", "boom", "star", "bullet", "swing", "blade", "weapon0", "weapon1",
                            "weapon2", "weapon3", "weapon4", "weapon5", "ko0", "ko1", "ko2", "cheer"})
      for (int i = 0; i < 3; ++i) {
        std::string name = std::string(arr) + "_" + std::to_string(i);
        ASSERT_TRUE(tone(name, kLine)->saveWav((folder / "voice" / (name + ".wav")).string()));
      }
    lib = std::make_unique<ClipLibrary>(folder.string());
    for (const char* fx : {"BoomGrenA", "TapThanDen", "KinhVo_0", "KinhVo_1", "RobotIdle", "MiengNgu_1", "MiengNgu_2",
                           "MiengNgu_3", "CoinBay"})
      lib->add(tone(fx, 0.4f));
    // Only the voice files are counted: 17 names with 3 lines each make 51. The effects added in
    // code are not part of the number.
    ASSERT_EQ(SoundManager::useLibrary(lib.get()), 17 * 3);
    // A fixed seed makes the random choice of lines the same on each run.
    Random::seed(7);
    owner = rt.activeScene().createObject("Controllers");
    sm = &owner->addComponent<SoundManager>();
    sm->Setup();
  }
  void TearDown() override {
    // The manager class holds the library statically, so it has to let go before the fixture frees
    // it.
    SoundManager::useLibrary(nullptr);
    device.close();
    fs::remove_all(folder);
  }

  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) rt.frame(1.f / 60);
  }
  // Counts plays of one operation, newest first, over at most the last 16 records; an older play
  // is not seen.
  int playsOf(const char* op) const {
    int n = 0;
    for (int i = 0; i < std::min(sm->playCount(), 16); ++i) n += std::string(sm->lastPlay(i).op) == op;
    return n;
  }

  test::ScopedStore store;
  AudioDevice device;
  fs::path folder;
  std::unique_ptr<ClipLibrary> lib;
  // Declared after the device and the library, so it is destroyed first, while the clips its
  // sources use are still there.
  Runtime rt;
  GameObject* owner = nullptr;
  SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, OneVoiceLineAtATimeWithAPauseAfterIt) {
  sm->ActionOnHitDamage();
  sm->ActionOnHitDamage();  // a second hit in the same moment
  sm->ActionBulletChars();  // any other line too
  EXPECT_EQ(sm->playCount(), 1);
  EXPECT_EQ(std::string(sm->lastPlay().op), "ActionOnHitDamage");
  EXPECT_EQ(std::string(sm->lastPlay().channel), "SoundS");
  // False means that the voice channel is taken. It turns true again once the line and the pause
  // after it are over.
  EXPECT_FALSE(sm->AudioTimeChar);
  ASSERT_TRUE(sm->SoundS->gameObject().activeSelf());
  EXPECT_TRUE(sm->SoundS->isPlaying());

  // 0.35 s in: the source has been switched off, but the channel stays taken until about 0.5 s, so
  // the next request is dropped rather than queued.
  run(kLine + 0.05f);  // the line is over; the pause is not
  EXPECT_FALSE(sm->SoundS->gameObject().activeSelf());
  EXPECT_FALSE(sm->AudioTimeChar);
  sm->ActionOnHitDamage();
  EXPECT_EQ(sm->playCount(), 1);

  // Brings the total to 0.55 s, past the end of the pause.
  run(0.2f);
  EXPECT_TRUE(sm->AudioTimeChar);
  sm->ActionOnHitDamage();
  EXPECT_EQ(sm->playCount(), 2);

  int heard = 0;
  // The device's own records must agree with the manager's count, so a refused request did not
  // reach the source either.
  for (const PlayRecord& r : device.records()) heard += r.source == sm->SoundS->id() && r.op == PlayRecord::Op::Play;
  EXPECT_EQ(heard, 2);
}

TEST_F(SoundManagerTest, SameLineNeverTwiceInARowExceptIndexOne) {
  std::vector<std::string> lines;
  for (int i = 0; i < 120; ++i) {
    sm->ActionOnHitDamage();
    ASSERT_EQ(sm->playCount(), i + 1) << "channel still busy after the pause";
    lines.push_back(sm->lastPlay().clip);
    // 0.55 s per turn is longer than the line and its pause, so each of the 120 requests finds the
    // channel free.
    run(kLine + 0.25f);
  }
  std::map<std::string, int> seen;
  int ones = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    ++seen[lines[i]];
    if (i > 0 && lines[i] == lines[i - 1]) {
      // A repeat is allowed for index 1 alone; 0 or 2 twice in a row fails here.
      EXPECT_EQ(lines[i], "hurt_1") << "repeat at " << i;
      ++ones;
    }
  }
  EXPECT_EQ(seen.size(), 3u);  // still random: every line turns up
  EXPECT_GT(ones, 0);          // and index 1 does repeat
  // The manager remembers the index of the last line, which must match the number at the end of
  // the clip's name.
  EXPECT_EQ(sm->ValuesDames, lines.back() == "hurt_0" ? 0 : lines.back() == "hurt_1" ? 1 : 2);
}

TEST_F(SoundManagerTest, SwitchesGateTheirGroups) {
  sm->RobotIDLE(1);
  ASSERT_TRUE(sm->RobotIdle->isPlaying());
  sm->ActionOnNgu(1);  // character 2 by default snores on the third source
  ASSERT_TRUE(sm->MiengNgu_3->isPlaying());

  sm->AduioWeapon = false;
  sm->AduioCharacter = false;
  // With both switches off, none of the eight calls that follow may add a play.
  const int before = sm->playCount();
  sm->BoomStatus(1);
  sm->ActionKinhVo();
  sm->ThanDenStart();
  sm->ElectricBaton(1);
  sm->ActionOnHitDamage();
  sm->ActionMuaBG();
  sm->ActionOnDeadAni();
  sm->EatHotDog_One(1);
  EXPECT_EQ(sm->playCount(), before);
  EXPECT_EQ(sm->ElectricBatons->volume(), 0.f);
  // A refused voice line must not take the channel, or later lines would be blocked with nothing
  // sounding.
  EXPECT_TRUE(sm->AudioTimeChar);

  // Switched off, a loop cannot be turned up, but its owner can still turn it off.
  sm->RobotIDLE(1);
  // No frame has run since the switch went off, so the loop still has its old volume: the refused
  // call neither raised nor stopped it.
  EXPECT_EQ(sm->RobotIdle->volume(), 1.f);
  sm->RobotIDLE(0);
  EXPECT_EQ(sm->RobotIdle->volume(), 0.f);
  EXPECT_FALSE(sm->RobotIdle->isPlaying());
  sm->RobotIDLE(1);
  // Once its owner has turned it off, the loop cannot come back while the switch is off.
  EXPECT_EQ(sm->RobotIdle->volume(), 0.f);
  sm->ActionOnNgu(0);
  EXPECT_FALSE(sm->MiengNgu_3->isPlaying());

  sm->AduioWeapon = true;
  sm->BoomStatus(1);
  EXPECT_EQ(sm->lastPlay().clip, "BoomGrenA");
  EXPECT_EQ(std::string(sm->lastPlay().channel), "AudioAll");
}

// Turning a switch off silences the loops it covers that are sounding now, not only later calls:
// a loop left on would otherwise buzz until its weapon happened to turn it off.
TEST_F(SoundManagerTest, ASwitchTurnedOffSilencesItsRunningLoopsAndOnlyThose) {
  // Two loops under the weapon switch and one under the voice switch are started, so the test can
  // tell the groups apart.
  sm->RobotIDLE(1);
  sm->ActionCoinBay(1);
  sm->ActionOnNgu(1);  // a voice loop
  ASSERT_TRUE(sm->RobotIdle->isPlaying() && sm->CoinBay->isPlaying() && sm->MiengNgu_3->isPlaying());
  const int before = sm->playCount();
  sm->AduioWeapon = false;
  // The manager acts on a changed switch during a frame, not when the field is written; 0.02 s
  // comes to two frames here.
  run(0.02f);
  for (AudioSource* s : {sm->RobotIdle, sm->CoinBay}) {
    EXPECT_EQ(s->volume(), 0.f);
    EXPECT_FALSE(s->isPlaying());
  }
  EXPECT_EQ(sm->playCount(), before + 2) << "one record per silenced loop, none for silent ones";
  EXPECT_EQ(sm->MiengNgu_3->volume(), 1.f) << "the voice switch is still on";
  // An owner that keeps calling must not bring the loop back while its switch is off.
  sm->RobotIDLE(1);  // its owner keeps asking
  run(0.02f);
  EXPECT_EQ(sm->RobotIdle->volume(), 0.f);

  sm->AduioCharacter = false;
  run(0.02f);
  EXPECT_FALSE(sm->MiengNgu_3->isPlaying());

  sm->AduioWeapon = true;
  run(0.02f);
  // Turning the switch on restores no volume. The loop waits for its owner to ask again.
  EXPECT_EQ(sm->CoinBay->volume(), 0.f) << "nothing comes back by itself";
  sm->RobotIDLE(1);
  EXPECT_EQ(sm->RobotIdle->volume(), 1.f) << "its owner can turn it on again";
}

TEST_F(SoundManagerTest, CoinFlightRestartsItsLoop) {
  sm->ActionCoinBay(1);
  // The clip lasts 0.4 s, so at 0.25 s it is still in its first pass and a smaller time afterwards
  // can only come from the restart.
  run(0.25f);
  const float into = sm->CoinBay->time();
  EXPECT_GT(into, 0.1f);
  sm->ActionCoinBay(1);
  EXPECT_LT(sm->CoinBay->time(), into);
  EXPECT_TRUE(sm->CoinBay->isPlaying());
}

TEST_F(SoundManagerTest, OutOfRangeRequestsLeaveTheChannelFree) {
  // The valid categories are 0 to 5, so these try both sides of the range and a value far outside
  // it.
  for (int category : {-1, 6, 1000}) {
    sm->ActionType_Weapons(category);
    // The category is rejected before the channel is taken; otherwise one bad request would
    // silence the character.
    EXPECT_TRUE(sm->AudioTimeChar) << category;
    EXPECT_FALSE(sm->SoundS->gameObject().activeSelf()) << category;
  }
  EXPECT_EQ(sm->playCount(), 0);
  sm->ActionType_Weapons(5);
  // rfind with position 0 is a test for a prefix: one of the three weapon5 lines was picked,
  // whichever it was.
  EXPECT_EQ(sm->lastPlay().clip.rfind("weapon5_", 0), 0u) << sm->lastPlay().clip;

  // A stored character outside 0..4 reads as the default one and the line frees the channel.
  run(kLine + 0.25f);
  // Written straight to the store, past the setter. The expected pitch is read through the getter,
  // so both sides use the same fallback character.
  store.setInt(Ulit::NumberChar_, 9);
  sm->ActionOnCuoiAni();
  EXPECT_FLOAT_EQ(sm->lastPlay().pitch, SoundManager::PitchChar(SaveData::GetNumbCharacter()));
  run(kLine + 0.25f);
  EXPECT_TRUE(sm->AudioTimeChar);
  // PitchChar itself answers 1 for an index outside its five characters.
  EXPECT_FLOAT_EQ(SoundManager::PitchChar(-1), 1.f);
  EXPECT_FLOAT_EQ(SoundManager::PitchChar(5), 1.f);
}

TEST_F(SoundManagerTest, VoiceAndCheerArePitchedPerCharacter) {
  // The pitches by character index, 0 to 4.
  const float want[] = {1.7f, 1.1f, 1.4f, 1.2f, 1.3f};
  for (int c = 0; c < 5; ++c) {
    SaveData::SetNumbCharacter(c);
    sm->ActionLanh_Chars();
    EXPECT_FLOAT_EQ(sm->lastPlay().pitch, want[c]) << c;
    // The record and the source are both checked, as a correct record alone would not prove how
    // the line sounds.
    EXPECT_FLOAT_EQ(sm->SoundS->pitch(), want[c]) << c;
    // The cheer plays while the voice line is still sounding, so it does not wait for the voice
    // channel.
    sm->ActionMuaBG();
    EXPECT_EQ(std::string(sm->lastPlay().op), "ActionMuaBG");
    EXPECT_FLOAT_EQ(sm->lastPlay().pitch, want[c]) << c;
    // Frees the voice channel for the next character; without the wait the next line would be
    // refused.
    run(kLine + 0.25f);
  }
}

TEST_F(SoundManagerTest, PooledSourcesNeverOverlapThemselves) {
  ObjectPool& pool = rt.pool();
  sm->ActionKinhVo();
  // The second call comes while the first sound is playing and is dropped.
  sm->ActionKinhVo();
  EXPECT_EQ(playsOf("ActionKinhVo"), 1);
  ASSERT_TRUE(sm->srKinhVo);
  EXPECT_TRUE(sm->srKinhVo->isPlaying());
  // While it plays, the pooled source sits under the manager's own object.
  EXPECT_EQ(&sm->srKinhVo->transform().parent()->gameObject(), owner);
  run(0.45f);  // the clip is over and its source went back to the pool
  // Either of the two clips may have been picked, so the counts of both pools are added.
  EXPECT_EQ(pool.activeCount("Sound_KinhVo_0") + pool.activeCount("Sound_KinhVo_1"), 0);
  sm->ActionKinhVo();
  EXPECT_EQ(playsOf("ActionKinhVo"), 2);

  // The knock-out cry comes from the set of the selected character: 0, 1, or 2 for the rest.
  for (auto [character, set] : std::vector<std::pair<int, std::string>>{{0, "ko0_"}, {1, "ko1_"}, {4, "ko2_"}}) {
    SaveData::SetNumbCharacter(character);
    const int before = sm->playCount();
    sm->ActionOnDeadAni();
    // A second cry in the same moment must not add a play, as the check of before + 1 shows.
    sm->ActionOnDeadAni();
    EXPECT_EQ(sm->playCount(), before + 1);
    EXPECT_EQ(sm->lastPlay().clip.rfind(set, 0), 0u) << character << " " << sm->lastPlay().clip;
    run(kLine + 0.05f);
  }
}

TEST_F(SoundManagerTest, GenieTapSoundWaitsForItself) {
  sm->ThanDenStart();
  sm->ThanDenStart();
  EXPECT_EQ(playsOf("ThanDenStart"), 1);
  // Checks stays true while the 0.4 s clip plays and is cleared at its end, which lets the next
  // tap sound.
  EXPECT_TRUE(sm->Checks);
  run(0.45f);
  EXPECT_FALSE(sm->Checks);
  sm->ThanDenStart();
  EXPECT_EQ(playsOf("ThanDenStart"), 2);
}

TEST_F(SoundManagerTest, SnapshotShowsSwitchesPlaysAndLoops) {
  sm->RobotIDLE(1);
  sm->ActionOnHitDamage();
  nlohmann::json j;
  ASSERT_TRUE(sm->snapshot(j));
  EXPECT_EQ(j["AduioWeapon"], true);
  EXPECT_EQ(j["AudioTimeChar"], false);
  // The snapshot gives a loop's volume, so one that is off still appears, with 0.
  EXPECT_EQ(j["loops"]["RobotIdle"], 1.f);
  EXPECT_EQ(j["loops"]["MayCua"], 0.f);
  ASSERT_EQ(j["plays"].size(), 2u);
  // The snapshot lists plays oldest first, unlike lastPlay(), where index 0 is the newest.
  // Starting a loop counts as a play too.
  EXPECT_EQ(j["plays"][1]["op"], "ActionOnHitDamage");
  EXPECT_EQ(j["plays"][0]["channel"], "RobotIdle");
}

// The shipped sounds: every operation finds its clip, every voice array has two lines or more.
TEST(SoundManagerShipped, EveryOperationHasItsClip) {
  test::ScopedStore store;
  AudioDevice device;
  AudioDevice::Config cfg;
  cfg.headless = true;
  device.open(cfg);
  ClipLibrary lib;
  ClipLibrary::LoadReport rep = lib.loadAll();
  EXPECT_EQ(rep.failed, 0);
  EXPECT_GE(SoundManager::useLibrary(&lib), 40);
  {
    // The inner block ends the runtime and its sources before the library is released and the
    // device closed.
    Runtime rt;
    SoundManager& sm = rt.activeScene().createObject("Controllers")->addComponent<SoundManager>();
    sm.Setup();
    for (const SoundManager::Clips* arr :
         {&sm.OnHitDameClip_Char, &sm.OnHitCuoiDame_Char, &sm.OnBomNo_CharAllS, &sm.onSaoRoi_CharAllS,
          &sm.OnBullet_CharAllS, &sm.onKeoTay_CharAllS, &sm.onVuKhiLanh_CharAllS, &sm.onTypeWeapon_s[0],
          &sm.onTypeWeapon_s[1], &sm.onTypeWeapon_s[2], &sm.onTypeWeapon_s[3], &sm.onTypeWeapon_s[4],
          &sm.onTypeWeapon_s[5]})
      EXPECT_GE(arr->size(), 2u);
    for (const auto* t : {&sm.KinhVo, &sm.onDead_Char0, &sm.onDead_Char1, &sm.onDead_Char2, &sm.onBG_Char0})
      EXPECT_GE(t->size(), 2u);
    for (AudioSource* s :
         {sm.SwordMove, sm.ElectricBatons, sm.electricuted, sm.MayCua, sm.ThungRacTiengGio, sm.CoinXuatHien, sm.CoinBay,
          sm.MiengNgu_1, sm.MiengNgu_2, sm.MiengNgu_3, sm.LoopLaser, sm.RobotIdle, sm.RobotMove, sm.AmandaDam,
          sm.AmandaDamV2, sm.RobotGuitar, sm.SungNhieuNong, sm.DamMaySam, sm.SpinBG}) {
      ASSERT_NE(s->clip(), nullptr) << s->gameObject().name();
      // A loop's source carries the name of its clip, so a source wired to the wrong sound is
      // caught as well.
      EXPECT_EQ(s->clip()->name(), s->gameObject().name());
    }
    // Each one-shot plays exactly once: none is missing its clip.
    using Op = void (SoundManager::*)(float);
    const Op ops[] = {
        &SoundManager::MouseKick_Three,    &SoundManager::BulletSocGun,       &SoundManager::StartBullet,
        &SoundManager::ActionBullet,       &SoundManager::ActionBulletLuc,    &SoundManager::BoomStatus,
        &SoundManager::ActionArrow,        &SoundManager::ActionButtonClick,  &SoundManager::ActionTapManhHinhNoVK,
        &SoundManager::ActionBulletDuaHau, &SoundManager::ActionBulletCaChua, &SoundManager::ActionWeaponBay,
        &SoundManager::ActionGitBoxWin,    &SoundManager::ActionKOWin,        &SoundManager::ActionPhaoHoa,
        &SoundManager::ActionCoinXuatHien, &SoundManager::ActionHatNhan,      &SoundManager::ActionCaMap,
        &SoundManager::ActionDaRoi,        &SoundManager::ActionNgoiSao,      &SoundManager::ActionBongNgo,
        &SoundManager::EatHotDog_One,      &SoundManager::EatHotDog_Two};
    using Plain = void (SoundManager::*)();
    const Plain plain[] = {&SoundManager::MouseKick_Two, &SoundManager::OpenIsLock_WP, &SoundManager::OpenEndSpin,
                           &SoundManager::OpenStartSpin, &SoundManager::RotaStartSpin, &SoundManager::EffBaySpin,
                           &SoundManager::EffVuKhiSpin,  &SoundManager::HarpoonStart,  &SoundManager::Robot_Start,
                           &SoundManager::StartCuaMay,   &SoundManager::EndCuaMay,     &SoundManager::StartsLaser,
                           &SoundManager::MoLapToiLet,   &SoundManager::ThanDenStart};
    int n = 0;
    for (Op op : ops) {
      (sm.*op)(1);
      // The count must grow by exactly one per call. No frame runs in between, so one operation
      // must not hold back the next.
      EXPECT_EQ(sm.playCount(), ++n) << n;
    }
    for (Plain op : plain) {
      (sm.*op)();
      EXPECT_EQ(sm.playCount(), ++n) << n;
    }
    // This operation takes the clip itself, so it cannot go through the two tables.
    sm.onBoomNo(lib.get("bomm"));
    EXPECT_EQ(sm.playCount(), ++n);
  }
  SoundManager::useLibrary(nullptr);
  device.close();
}

}  // namespace
}  // namespace bk
