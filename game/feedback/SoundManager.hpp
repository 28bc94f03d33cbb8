#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class AudioClip;
class ClipLibrary;

// The game's one audio entry point: one-shots on the shared source, volumes of the looping sources,
// the character's voice lines on a single channel (one at a time, pitched per character) and pooled
// sources for the knock-out cry, the purchase cheer and the glass breaking. Other code only calls
// the named operations; the sources are built as children by Setup().
class SoundManager : public Component {
 public:
  static inline Instance<SoundManager> Ins;

  // The app's clip library (set once after it loads). Also adds the voice lines of
  // <library folder>/voice to it (decoded when first spoken); returns how many were added.
  static int useLibrary(ClipLibrary* library);
  static ClipLibrary* library() { return library_; }
  // Voice pitch per selected character 0..4; any other value speaks unpitched (1).
  static float PitchChar(int character);

  // Switches (not stored: every launch starts with both on).
  bool AduioWeapon = true;
  bool AduioCharacter = true;
  // The voice channel is free; cleared while a line plays and for 0.2 s after it.
  bool AudioTimeChar = true;
  // The lamp-genie tap sound is playing.
  bool Checks = false;
  int ValuesDames = 0, ValuesCuoiDames = 0, ValuesBomNo = 0, ValuesSaoRoi = 0, ValuesBullet = 0, ValuesKeoTay = 0,
      ValuesCaCan = 0, ValuesVuKhiLanh = 0;
  Ref<AudioSource> srDead, srBG, srKinhVo;

  // Sources, built by Setup().
  AudioSource* AudioAll = nullptr;
  AudioSource* SoundS = nullptr;
  AudioSource *SwordMove = nullptr, *ElectricBatons = nullptr, *electricuted = nullptr, *MayCua = nullptr,
              *ThungRacTiengGio = nullptr, *CoinXuatHien = nullptr, *CoinBay = nullptr, *MiengNgu_1 = nullptr,
              *MiengNgu_2 = nullptr, *MiengNgu_3 = nullptr, *LoopLaser = nullptr, *RobotIdle = nullptr,
              *RobotMove = nullptr, *AmandaDam = nullptr, *AmandaDamV2 = nullptr, *RobotGuitar = nullptr,
              *SungNhieuNong = nullptr, *DamMaySam = nullptr, *SpinBG = nullptr;
  // Pool template names of the pooled sources.
  std::vector<std::string> KinhVo, onDead_Char0, onDead_Char1, onDead_Char2, onBG_Char0;

  // The cluster grenades' blast, played through onBoomNo.
  const AudioClip* bomm = nullptr;

  // Voice clip arrays.
  using Clips = std::vector<const AudioClip*>;
  Clips OnHitDameClip_Char, OnHitCuoiDame_Char, OnBomNo_CharAllS, onSaoRoi_CharAllS, OnBullet_CharAllS,
      onKeoTay_CharAllS, onCaCan_CharS, onVuKhiLanh_CharAllS;
  std::array<Clips, 6> onTypeWeapon_s;

  // Builds the child sources, the pooled templates and the clip tables from library(); safe to
  // call again. Without a library every operation stays silent.
  void Setup();

  // One-shots on AudioAll (the argument is not used).
  void MouseKick_Two();
  void MouseKick_Three(float x = 0);
  void OpenIsLock_WP();
  void OpenEndSpin();
  void OpenStartSpin();
  void RotaStartSpin();
  void EffBaySpin();
  void EffVuKhiSpin();
  void HarpoonStart();
  void BulletSocGun(float x = 0);
  void StartBullet(float x = 0);
  void ActionBullet(float x = 0);
  void ActionBulletLuc(float x = 0);
  void BoomStatus(float x = 0);
  void Robot_Start();
  void StartCuaMay();
  void EndCuaMay();
  void StartsLaser();
  void MoLapToiLet();
  void ActionArrow(float x = 0);
  void onBoomNo(const AudioClip* clip);
  void ActionButtonClick(float x = 0);
  // The button click, when there is a sound manager.
  static void ButtonClick() {
    if (Ins) Ins->ActionButtonClick(1);
  }
  void ActionTapManhHinhNoVK(float x = 0);
  void ActionBulletDuaHau(float x = 0);
  void ActionBulletCaChua(float x = 0);
  void ActionWeaponBay(float x = 0);
  void ActionGitBoxWin(float x = 0);
  void ActionKOWin(float x = 0);
  void ActionPhaoHoa(float x = 0);
  void ActionCoinXuatHien(float x = 0);
  void ActionHatNhan(float x = 0);
  void ActionCaMap(float x = 0);
  void ActionDaRoi(float x = 0);
  void ActionNgoiSao(float x = 0);
  void ActionBongNgo(float x = 0);
  void EatHotDog_One(float x = 0);
  void EatHotDog_Two(float x = 0);
  void ThanDenStart();

  // A weapon's own source (a bomb's bounce clink): played once, under the effects switch.
  void PlaySource(AudioSource* source);
  // A weapon's own looping source (a walking penguin's steps and ticks): the volume, under the
  // effects switch as every loop.
  void SourceVolume(AudioSource* source, float x);

  // Loop volumes: 1 audible, 0 silent. Ignored while the switch is off, except a 0, so that a
  // loop never stays on after its owner stopped it. Turning a switch off silences the loops it
  // covers within the frame (see update).
  void ThanDenAmandaDam(float x);
  void RobotLoaLoop(float x);
  void SungNhieuNongLoop(float x);
  void LoopsLaser(float x);
  void RobotMOVE(float x);
  void RobotIDLE(float x);
  void ElectricBaton(float x);
  void Electricutes(float x);
  void ActionDamMaySamSet(float x);
  void ActionBGSpin(float x);
  void ActionMayCua(float x);
  void ActionTiengGioThungGiac(float x);
  void ActionCoinBay(float x);
  void ActionOnNgu(float x);

  // Voice lines on the single channel.
  void ActionOnHitDamage();
  void ActionOnCuoiAni();
  void ActionBoomNoChars();
  void ActionSaoRoiChars();
  void ActionBulletChars();
  void ActionKeoTay_Chars();
  void ActionLanh_Chars();
  // Category 0..5; any other category is dropped without touching the channel.
  void ActionType_Weapons(int category);

  // Pooled sources.
  void ActionOnDeadAni();
  void ActionMuaBG();
  void ActionKinhVo();

  // What was last played, newest last.
  struct Play {
    const char* op = "";
    std::string clip;
    float volume = 0, pitch = 1;
    const char* channel = "";
  };
  int playCount() const { return playCount_; }
  const Play& lastPlay(int back = 0) const;  // 0 = newest

  void awake() override;
  void onEnable() override;
  void update() override;
  const char* typeName() const override { return "SoundManager"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  struct Loop {
    const char* name;
    AudioSource* SoundManager::*source;
    const char* clip;
    bool voice = false;  // covered by the voice switch, not the effects switch
  };
  static const Loop kLoops[];

  // Silences every audible loop of one switch.
  void muteLoops(bool voice);

  void oneShot(const char* op, const AudioClip* clip, bool voiceSwitch = false);
  void setLoop(const char* op, AudioSource* s, float x, bool voiceSwitch = false, const char* channel = nullptr);
  void voiceLine(const char* op, const Clips& clips, int* last);
  void pooled(const char* op, const std::vector<std::string>& templates, Ref<AudioSource>& slot, bool pitched,
              const char* channel);
  void record(const char* op, const AudioClip* clip, float volume, float pitch, const char* channel);
  int character() const;
  Sequence freeVoiceAfter(float seconds);
  Sequence clearChecksAfter(float seconds);

  static inline ClipLibrary* library_ = nullptr;
  static constexpr int kPlays = 16;
  std::array<Play, kPlays> plays_{};
  int playCount_ = 0;
  SequenceHandle voiceSeq_;
  // The switches as update last saw them, to catch the moment one goes off.
  bool weaponWasOn_ = true, voiceWasOn_ = true;
  // One-shot clips, resolved by Setup().
  const AudioClip *clickKick_TwoA = nullptr, *clickKick_ThreeA = nullptr, *OpenLock_WP = nullptr, *OpenClip = nullptr,
                  *StartOpen = nullptr, *SpinRotate = nullptr, *EffBayRota = nullptr, *EffvukhiRota = nullptr,
                  *Harpoon = nullptr, *ShootGunA = nullptr, *StartGunA = nullptr, *BulletA = nullptr,
                  *BulletALuc = nullptr, *BoomGrenA = nullptr, *RobotStart = nullptr, *CuaMayStart = nullptr,
                  *CuaMayEnd = nullptr, *startLaserA = nullptr, *moLapToiLet = nullptr, *ArrowA = nullptr,
                  *ButtonClickA = nullptr, *TapManHinhA = nullptr, *BulletDuaHauA = nullptr, *BulletCaChuaA = nullptr,
                  *WeaponBayA = nullptr, *HopQuaWinA = nullptr, *KOWinA = nullptr, *PhaoHoaA = nullptr,
                  *CoinXuatHienA = nullptr, *HatNhanA = nullptr, *CaMapA = nullptr, *DaRoiA = nullptr,
                  *NgoiSaoA = nullptr, *BongNgoA = nullptr, *hotDog_OneA = nullptr, *hotDog_TwoA = nullptr,
                  *TapThanDen = nullptr;
};

}  // namespace bk
