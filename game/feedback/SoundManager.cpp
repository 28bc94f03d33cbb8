/*
 * Plays the game's sounds through four routes: one-shots on a shared source, looping sources
 * driven by volume, one voice channel, and pooled sources for longer effects. Setup looks the
 * clips up in the library given to useLibrary and creates the sources, so the library has to be
 * set first; until then the play methods find null sources or empty lists and return quietly. Two
 * switches, AduioWeapon and AduioCharacter, gate what may start, and update silences loops when
 * one goes off. Each sound that starts is written to a ring log that the snapshot reads back.
 */
#include "game/feedback/SoundManager.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/state/SaveData.hpp"

namespace bk {

namespace {

// Seconds the voice channel stays closed after a line has ended.
constexpr float kVoicePause = 0.2f;
// Indexed by character number; PitchChar checks the range before reading it.
constexpr float kPitch[SaveData::kCharacters] = {1.7f, 1.1f, 1.4f, 1.2f, 1.3f};

// Names asked for and not found since the last Setup, reported together in one line.
std::string missing;
// Counts every miss, while the string above takes only the first four names, so the report stays
// one short line.
int missingCount = 0;

// Without a library this returns null and counts nothing, since then no clip is expected. A null
// result is accepted by the callers: the one-shot or loop stays silent.
const AudioClip* clipNamed(const char* name) {
  ClipLibrary* lib = SoundManager::library();
  if (!lib) return nullptr;
  if (lib->has(name)) return lib->get(name);
  if (++missingCount <= 4) missing += missing.empty() ? name : std::string(", ") + name;
  return nullptr;
}

// name_0, name_1, ... as long as they exist.
void fillClips(SoundManager::Clips& out, const std::string& prefix) {
  // Cleared first so that a second Setup rebuilds the list instead of appending to it.
  out.clear();
  ClipLibrary* lib = SoundManager::library();
  if (!lib) return;
  // The first gap ends the search: with hurt_0, hurt_1 and hurt_3 present, two clips are taken and
  // hurt_3 is not reached.
  for (int i = 0;; ++i) {
    std::string name = prefix + "_" + std::to_string(i);
    if (!lib->has(name)) break;
    out.push_back(lib->get(name));
  }
  // The no-repeat rule substitutes index 1, so every array needs two lines.
  if (out.size() < 2)
    std::fprintf(stderr, "sound: voice array \"%s\" has %zu clips, needs at least 2\n", prefix.c_str(), out.size());
}

// Registers one pool template per numbered clip and returns the template names, from which
// pooled() draws at random. For prefix "ko0" the first clip is "ko0_0" and its template
// "Sound_ko0_0".
void fillTemplates(std::vector<std::string>& out, const std::string& prefix, Runtime& rt) {
  out.clear();
  ClipLibrary* lib = SoundManager::library();
  if (!lib) return;
  for (int i = 0;; ++i) {
    std::string clip = prefix + "_" + std::to_string(i);
    if (!lib->has(clip)) break;
    std::string name = "Sound_" + clip;
    // The pool may call this long after Setup has returned, so the names are captured by value and
    // the library is asked for again at that time. The object is created inactive.
    rt.pool().registerTemplate(name, [name, clip](Scene& s) {
      GameObject* g = s.createObject(name, nullptr, false);
      ClipLibrary* lib = SoundManager::library();
      g->addComponent<AudioSource>().setClip(lib ? lib->get(clip) : nullptr);
      return g;
    });
    // Moving the name is possible only here, after the registration and the lambda have taken
    // their own copies.
    out.push_back(std::move(name));
  }
  if (out.empty()) std::fprintf(stderr, "sound: no clips \"%s_N\" for a pooled source\n", prefix.c_str());
}

}  // namespace

// One row per looping source: its object name, the member that holds it, its clip, and true when
// it follows the voice switch instead of the weapon switch. Setup, muteLoops and the snapshot all
// walk this table, so a loop added here is created, muted and reported without further code.
const SoundManager::Loop SoundManager::kLoops[] = {
    {"SwordMove", &SoundManager::SwordMove, "SwordMove"},
    {"ElectricBatons", &SoundManager::ElectricBatons, "ElectricBatons"},
    {"electricuted", &SoundManager::electricuted, "electricuted"},
    {"MayCua", &SoundManager::MayCua, "MayCua"},
    {"ThungRacTiengGio", &SoundManager::ThungRacTiengGio, "ThungRacTiengGio"},
    {"CoinXuatHien", &SoundManager::CoinXuatHien, "CoinXuatHien"},
    {"CoinBay", &SoundManager::CoinBay, "CoinBay"},
    {"MiengNgu_1", &SoundManager::MiengNgu_1, "MiengNgu_1", true},
    {"MiengNgu_2", &SoundManager::MiengNgu_2, "MiengNgu_2", true},
    {"MiengNgu_3", &SoundManager::MiengNgu_3, "MiengNgu_3", true},
    {"LoopLaser", &SoundManager::LoopLaser, "LoopLaser"},
    {"RobotIdle", &SoundManager::RobotIdle, "RobotIdle"},
    {"RobotMove", &SoundManager::RobotMove, "RobotMove"},
    {"AmandaDam", &SoundManager::AmandaDam, "AmandaDam"},
    {"AmandaDamV2", &SoundManager::AmandaDamV2, "AmandaDamV2"},
    {"RobotGuitar", &SoundManager::RobotGuitar, "RobotGuitar"},
    {"SungNhieuNong", &SoundManager::SungNhieuNong, "SungNhieuNong"},
    {"DamMaySam", &SoundManager::DamMaySam, "DamMaySam"},
    {"SpinBG", &SoundManager::SpinBG, "SpinBG"},
};

// Returns how many voice clips were added, with a negative result from addFolder turned into 0.
// Passing null detaches the library and later lookups find nothing.
int SoundManager::useLibrary(ClipLibrary* library) {
  library_ = library;
  if (!library) return 0;
  // The character's recorded voice lines, decoded when a line is first spoken; without the folder
  // the character stays silent.
  int n = library->addFolder("voice");
  return n < 0 ? 0 : n;
}

// A character number outside the table gives the normal pitch of 1.
float SoundManager::PitchChar(int character) {
  return character >= 0 && character < SaveData::kCharacters ? kPitch[character] : 1.f;
}

int SoundManager::character() const { return SaveData::GetNumbCharacter(); }

void SoundManager::awake() {
  Ins = this;
  AduioWeapon = true;
  AduioCharacter = true;
  // The remembered values must match the switches, or the first update would see a change that did
  // not happen.
  weaponWasOn_ = voiceWasOn_ = true;
}

void SoundManager::update() {
  // The settings panel writes the switches directly. Their owners only turn loops on while the
  // switch is on, so a loop left audible when it went off is silenced here, in the same frame.
  if (weaponWasOn_ && !AduioWeapon) muteLoops(false);
  // Only the step from on to off mutes: on the next frame the remembered value is already false,
  // so the loops are not walked again while the switch stays off.
  if (voiceWasOn_ && !AduioCharacter) muteLoops(true);
  weaponWasOn_ = AduioWeapon;
  voiceWasOn_ = AduioCharacter;
}

void SoundManager::muteLoops(bool voice) {
  for (const Loop& l : kLoops) {
    AudioSource* s = this->*l.source;
    // Skips loops of the other switch, loops not created yet, and loops that are both silent and
    // stopped, so the log gets no entry for a loop that had nothing to mute.
    if (l.voice != voice || !s || (s->volume() <= 0 && !s->isPlaying())) continue;
    // The switch is already off here; the call still gets through because setLoop accepts a volume
    // of 0 regardless of it.
    setLoop(voice ? "AduioCharacter off" : "AduioWeapon off", s, 0, voice);
  }
}

void SoundManager::onEnable() {
  // Disabling ends our sequences, so nothing would free the channel or the genie guard.
  AudioTimeChar = true;
  Checks = false;
  // An active SoundS object means a line is being spoken, so one left active by an interrupted
  // sequence would block voiceLine.
  if (SoundS) SoundS->gameObject().setActive(false);
}

// May be called again, for example after the library has changed: the sources are created once and
// kept, while clips, voice arrays and templates are looked up anew. Gathers missing names along
// the way and reports them at the end.
void SoundManager::Setup() {
  Scene& scene = gameObject().scene();
  missing.clear();
  missingCount = 0;
  auto makeSource = [&](const char* name, bool active) {
    GameObject* g = scene.createObject(name, &transform(), active);
    return &g->addComponent<AudioSource>();
  };
  // AudioAll stands for the whole group: the sources are all created in this one block, so the
  // loop after it can use each member without a null check.
  if (!AudioAll) {
    AudioAll = makeSource("AudioAll", true);
    // Starts inactive, which is the free state of the voice channel.
    SoundS = makeSource("SoundS", false);
    for (const Loop& l : kLoops) {
      AudioSource* s = makeSource(l.name, true);
      s->setLoop(true);
      // Loops wait at volume 0 until their owner raises them through setLoop.
      s->setVolume(0);
      this->*l.source = s;
    }
  }
  // Outside the creation block so that existing sources also receive the clips of a new library.
  for (const Loop& l : kLoops) (this->*l.source)->setClip(clipNamed(l.clip));

  struct Named {
    const AudioClip* SoundManager::*field;
    const char* name;
  };
  // Pairs each clip member with its name in the library. A misspelt name shows up in the missing
  // report and leaves its member null.
  static const Named kOneShots[] = {
      {&SoundManager::clickKick_TwoA, "clickKick_TwoA"},
      {&SoundManager::clickKick_ThreeA, "clickKick_ThreeA"},
      {&SoundManager::OpenLock_WP, "OpenLock_WP"},
      {&SoundManager::OpenClip, "OpenClip"},
      {&SoundManager::StartOpen, "StartOpen"},
      {&SoundManager::SpinRotate, "SpinRotate"},
      {&SoundManager::EffBayRota, "EffBayRota"},
      {&SoundManager::EffvukhiRota, "EffvukhiRota"},
      {&SoundManager::Harpoon, "Harpoon"},
      {&SoundManager::ShootGunA, "ShootGunA"},
      {&SoundManager::StartGunA, "StartGunA"},
      {&SoundManager::BulletA, "BulletA"},
      {&SoundManager::BulletALuc, "BulletALuc"},
      {&SoundManager::BoomGrenA, "BoomGrenA"},
      {&SoundManager::bomm, "bomm"},
      {&SoundManager::RobotStart, "RobotStart"},
      {&SoundManager::CuaMayStart, "CuaMayStart"},
      {&SoundManager::CuaMayEnd, "CuaMayEnd"},
      {&SoundManager::startLaserA, "startLaserA"},
      {&SoundManager::moLapToiLet, "moLapToiLet"},
      {&SoundManager::ArrowA, "ArrowA"},
      {&SoundManager::ButtonClickA, "ButtonClickA"},
      {&SoundManager::TapManHinhA, "TapManHinhA"},
      {&SoundManager::BulletDuaHauA, "BulletDuaHauA"},
      {&SoundManager::BulletCaChuaA, "BulletCaChuaA"},
      {&SoundManager::WeaponBayA, "WeaponBayA"},
      {&SoundManager::HopQuaWinA, "HopQuaWinA"},
      {&SoundManager::KOWinA, "KOWinA"},
      {&SoundManager::PhaoHoaA, "PhaoHoaA"},
      {&SoundManager::CoinXuatHienA, "CoinXuatHienA"},
      {&SoundManager::HatNhanA, "HatNhanA"},
      {&SoundManager::CaMapA, "CaMapA"},
      {&SoundManager::DaRoiA, "DaRoiA"},
      {&SoundManager::NgoiSaoA, "NgoiSaoA"},
      {&SoundManager::BongNgoA, "BongNgoA"},
      {&SoundManager::hotDog_OneA, "hotDog_OneA"},
      {&SoundManager::hotDog_TwoA, "hotDog_TwoA"},
      {&SoundManager::TapThanDen, "TapThanDen"},
  };
  for (const Named& n : kOneShots) this->*n.field = clipNamed(n.name);

  fillClips(OnHitDameClip_Char, "hurt");
  fillClips(OnHitCuoiDame_Char, "laugh");
  fillClips(OnBomNo_CharAllS, "boom");
  fillClips(onSaoRoi_CharAllS, "star");
  fillClips(OnBullet_CharAllS, "bullet");
  fillClips(onKeoTay_CharAllS, "swing");
  fillClips(onVuKhiLanh_CharAllS, "blade");
  // The position in the array is the weapon category that ActionType_Weapons receives, so category
  // 3 speaks the clips weapon3_0, weapon3_1 and so on.
  for (int i = 0; i < static_cast<int>(onTypeWeapon_s.size()); ++i)
    fillClips(onTypeWeapon_s[i], "weapon" + std::to_string(i));

  Runtime& rt = scene.runtime();
  fillTemplates(KinhVo, "KinhVo", rt);
  fillTemplates(onDead_Char0, "ko0", rt);
  fillTemplates(onDead_Char1, "ko1", rt);
  fillTemplates(onDead_Char2, "ko2", rt);
  fillTemplates(onBG_Char0, "cheer", rt);
  // Covers only names looked up through clipNamed; the numbered arrays and templates print their
  // own messages, since there a missing number just marks the end.
  if (library_ && missingCount > 0)
    std::fprintf(stderr, "sound: %d clips missing in %s (%s%s); they stay silent\n", missingCount,
                 library_->folder().c_str(), missing.c_str(), missingCount > 4 ? ", ..." : "");
  missing.clear();
}

// ---- One-shots ----

void SoundManager::oneShot(const char* op, const AudioClip* clip, bool voiceSwitch) {
  // Returns without a log entry when the relevant switch is off, the sources do not exist yet or
  // the clip was not found, so the log holds only sounds that were handed to the source.
  if (!(voiceSwitch ? AduioCharacter : AduioWeapon) || !AudioAll || !clip) return;
  AudioAll->playOneShot(clip);
  record(op, clip, AudioAll->volume(), AudioAll->pitch(), "AudioAll");
}

void SoundManager::MouseKick_Two() { oneShot("MouseKick_Two", clickKick_TwoA); }
// The float is ignored here and in the other one-shots that take one; the log shows the volume of
// AudioAll itself.
void SoundManager::MouseKick_Three(float) { oneShot("MouseKick_Three", clickKick_ThreeA); }
void SoundManager::OpenIsLock_WP() { oneShot("OpenIsLock_WP", OpenLock_WP); }
void SoundManager::OpenEndSpin() { oneShot("OpenEndSpin", OpenClip); }
void SoundManager::OpenStartSpin() { oneShot("OpenStartSpin", StartOpen); }
void SoundManager::RotaStartSpin() { oneShot("RotaStartSpin", SpinRotate); }
void SoundManager::EffBaySpin() { oneShot("EffBaySpin", EffBayRota); }
void SoundManager::EffVuKhiSpin() { oneShot("EffVuKhiSpin", EffvukhiRota); }
void SoundManager::HarpoonStart() { oneShot("HarpoonStart", Harpoon); }
void SoundManager::BulletSocGun(float) { oneShot("BulletSocGun", ShootGunA); }
void SoundManager::StartBullet(float) { oneShot("StartBullet", StartGunA); }
void SoundManager::ActionBullet(float) { oneShot("ActionBullet", BulletA); }
void SoundManager::ActionBulletLuc(float) { oneShot("ActionBulletLuc", BulletALuc); }
void SoundManager::BoomStatus(float) { oneShot("BoomStatus", BoomGrenA); }
void SoundManager::Robot_Start() { oneShot("Robot_Start", RobotStart); }
void SoundManager::StartCuaMay() { oneShot("StartCuaMay", CuaMayStart); }
void SoundManager::EndCuaMay() { oneShot("EndCuaMay", CuaMayEnd); }
void SoundManager::StartsLaser() { oneShot("StartsLaser", startLaserA); }
void SoundManager::MoLapToiLet() { oneShot("MoLapToiLet", moLapToiLet); }
void SoundManager::ActionArrow(float) { oneShot("ActionArrow", ArrowA); }
void SoundManager::onBoomNo(const AudioClip* clip) { oneShot("onBoomNo", clip); }
void SoundManager::ActionButtonClick(float) { oneShot("ActionButtonClick", ButtonClickA); }
void SoundManager::ActionTapManhHinhNoVK(float) { oneShot("ActionTapManhHinhNoVK", TapManHinhA); }
void SoundManager::ActionBulletDuaHau(float) { oneShot("ActionBulletDuaHau", BulletDuaHauA); }
void SoundManager::ActionBulletCaChua(float) { oneShot("ActionBulletCaChua", BulletCaChuaA); }
void SoundManager::ActionWeaponBay(float) { oneShot("ActionWeaponBay", WeaponBayA); }
void SoundManager::ActionGitBoxWin(float) { oneShot("ActionGitBoxWin", HopQuaWinA); }
void SoundManager::ActionKOWin(float) { oneShot("ActionKOWin", KOWinA); }
void SoundManager::ActionPhaoHoa(float) { oneShot("ActionPhaoHoa", PhaoHoaA); }
void SoundManager::ActionCoinXuatHien(float) { oneShot("ActionCoinXuatHien", CoinXuatHienA); }
void SoundManager::ActionHatNhan(float) { oneShot("ActionHatNhan", HatNhanA); }
void SoundManager::ActionCaMap(float) { oneShot("ActionCaMap", CaMapA); }
void SoundManager::ActionDaRoi(float) { oneShot("ActionDaRoi", DaRoiA); }
void SoundManager::ActionNgoiSao(float) { oneShot("ActionNgoiSao", NgoiSaoA); }
void SoundManager::ActionBongNgo(float) { oneShot("ActionBongNgo", BongNgoA); }
// The two eating sounds pass true and so follow the voice switch, unlike the other one-shots.
void SoundManager::EatHotDog_One(float) { oneShot("EatHotDog_One", hotDog_OneA, true); }
void SoundManager::EatHotDog_Two(float) { oneShot("EatHotDog_Two", hotDog_TwoA, true); }

void SoundManager::ThanDenStart() {
  // Everything that could stop the sound or the sequence is checked before Checks is set.
  // Otherwise the guard would go up with nothing to take it down, and later calls would be
  // refused.
  if (Checks || !AduioWeapon || !AudioAll || !TapThanDen || !isActiveAndEnabled()) return;
  Checks = true;
  oneShot("ThanDenStart", TapThanDen);
  // Calls made while the clip lasts are dropped: for a clip of 2 s the next one is accepted about
  // 2 s later.
  startSequence(clearChecksAfter(TapThanDen->length()));
}

Sequence SoundManager::clearChecksAfter(float seconds) {
  co_await Seconds(seconds);
  Checks = false;
}

// ---- Loops ----

void SoundManager::setLoop(const char* op, AudioSource* s, float x, bool voiceSwitch, const char* channel) {
  // A 0 always passes: otherwise a loop left on when the player switched sound off could never be
  // turned off again by its owner.
  if (!s || (x != 0 && !(voiceSwitch ? AduioCharacter : AduioWeapon))) return;
  // From here on the code tests the volume the source reports, not x.
  s->setVolume(x);
  // A silent loop is stopped rather than mixed at volume 0, so it holds no mixer channel; it
  // resumes with the object when it was audible.
  s->setPlayOnAwake(s->volume() > 0);
  // A loop that is already playing only changes its volume, so going from 0.4 to 0.8 does not
  // restart it. A 0 stops it, and the next positive volume calls play again.
  if (s->volume() <= 0) s->stop();
  else if (!s->isPlaying()) s->play();
  record(op, s->clip(), s->volume(), s->pitch(), channel ? channel : s->gameObject().name().c_str());
}

// For a source owned by someone else, such as a weapon. A source that is null, inactive or without
// a clip is ignored and leaves no log entry.
void SoundManager::PlaySource(AudioSource* source) {
  if (!AduioWeapon || !source || !source->clip() || !source->isActiveAndEnabled()) return;
  source->play();
  // The log keeps the channel's name past the source's life: a weapon's source may go first.
  record("PlaySource", source->clip(), source->volume(), source->pitch(), "weapon");
}

// Gives an outside source the same rules as the built-in loops: 0 always stops it, and other
// values need the weapon switch.
void SoundManager::SourceVolume(AudioSource* source, float x) { setLoop("SourceVolume", source, x, false, "weapon"); }

void SoundManager::ThanDenAmandaDam(float x) { setLoop("ThanDenAmandaDam", AmandaDam, x); }
void SoundManager::RobotLoaLoop(float x) { setLoop("RobotLoaLoop", RobotGuitar, x); }
void SoundManager::SungNhieuNongLoop(float x) { setLoop("SungNhieuNongLoop", SungNhieuNong, x); }
void SoundManager::LoopsLaser(float x) { setLoop("LoopsLaser", LoopLaser, x); }
void SoundManager::RobotMOVE(float x) { setLoop("RobotMOVE", RobotMove, x); }
void SoundManager::RobotIDLE(float x) { setLoop("RobotIDLE", RobotIdle, x); }
void SoundManager::ElectricBaton(float x) { setLoop("ElectricBaton", ElectricBatons, x); }
void SoundManager::Electricutes(float x) { setLoop("Electricutes", electricuted, x); }
void SoundManager::ActionDamMaySamSet(float x) { setLoop("ActionDamMaySamSet", DamMaySam, x); }
void SoundManager::ActionBGSpin(float x) { setLoop("ActionBGSpin", SpinBG, x); }
void SoundManager::ActionMayCua(float x) { setLoop("ActionMayCua", MayCua, x); }
void SoundManager::ActionTiengGioThungGiac(float x) { setLoop("ActionTiengGioThungGiac", ThungRacTiengGio, x); }

void SoundManager::ActionCoinBay(float x) {
  // Repeats the test of setLoop because the stop below comes first: a refused call must not cut
  // off the whoosh that is playing.
  if (!CoinBay || (x != 0 && !AduioWeapon)) return;
  if (CoinBay->volume() > 0) CoinBay->stop();  // restart: each flight starts the whoosh from its head
  setLoop("ActionCoinBay", CoinBay, x);
}

void SoundManager::ActionOnNgu(float x) {
  int c = character();
  // Character 0 uses the first loop, 1 the second, and the others share the third.
  AudioSource* s = c == 0 ? MiengNgu_1 : c == 1 ? MiengNgu_2 : MiengNgu_3;
  setLoop("ActionOnNgu", s, x, true);
}

// ---- Voice lines ----

void SoundManager::voiceLine(const char* op, const Clips& clips, int* last) {
  // The channel is free only when both marks agree: SoundS is inactive once a line has ended, and
  // AudioTimeChar turns true only after the pause that follows. A request that comes in between is
  // dropped, not queued.
  if (!AduioCharacter || !AudioTimeChar || !SoundS || SoundS->gameObject().activeSelf()) return;
  // Nothing to say, or no sequence could free the channel again: leave it free.
  if (clips.empty() || !isActiveAndEnabled()) return;
  // Closed before anything plays; freeVoiceAfter opens it again, or onEnable if that sequence was
  // cut short.
  AudioTimeChar = false;
  SoundS->gameObject().setActive(true);
  const int n = static_cast<int>(clips.size());
  int k = Random::range(0, n);
  if (last) {
    // A draw equal to the previous index is replaced by 1: with four clips and 2 spoken last,
    // drawing 2 gives 1. With a single clip that 1 lies outside the array, and the next test
    // brings it back to 0.
    if (k == *last) k = 1;
    if (k >= n) k = 0;
    *last = k;
  }
  const AudioClip* clip = clips[k];
  // One set of recordings serves all characters; the pitch tells them apart.
  const float pitch = PitchChar(character());
  SoundS->setClip(clip);
  SoundS->setPitch(pitch);
  SoundS->play();
  record(op, clip, SoundS->volume(), pitch, "SoundS");
  // A null clip counts as length 0, so the channel is switched off without a real wait and only
  // the pause holds it.
  voiceSeq_ = startSequence(freeVoiceAfter(clip ? clip->length() : 0));
}

// Frees the channel in two steps. For a line of 1 s, SoundS goes inactive after 1 s and new lines
// are accepted after 1.2 s.
Sequence SoundManager::freeVoiceAfter(float seconds) {
  co_await Seconds(seconds);
  if (SoundS) SoundS->gameObject().setActive(false);
  co_await Seconds(kVoicePause);
  AudioTimeChar = true;
}

// Each kind of line passes its own last index, so a laugh in between does not change which hurt
// line counts as the previous one.
void SoundManager::ActionOnHitDamage() { voiceLine("ActionOnHitDamage", OnHitDameClip_Char, &ValuesDames); }
void SoundManager::ActionOnCuoiAni() { voiceLine("ActionOnCuoiAni", OnHitCuoiDame_Char, &ValuesCuoiDames); }
void SoundManager::ActionBoomNoChars() { voiceLine("ActionBoomNoChars", OnBomNo_CharAllS, &ValuesBomNo); }
void SoundManager::ActionSaoRoiChars() { voiceLine("ActionSaoRoiChars", onSaoRoi_CharAllS, &ValuesSaoRoi); }
void SoundManager::ActionBulletChars() { voiceLine("ActionBulletChars", OnBullet_CharAllS, &ValuesBullet); }
void SoundManager::ActionKeoTay_Chars() { voiceLine("ActionKeoTay_Chars", onKeoTay_CharAllS, &ValuesKeoTay); }
void SoundManager::ActionLanh_Chars() { voiceLine("ActionLanh_Chars", onVuKhiLanh_CharAllS, &ValuesVuKhiLanh); }

void SoundManager::ActionType_Weapons(int category) {
  // Checked here because the category indexes the array directly; an unknown one stays silent.
  if (category < 0 || category >= static_cast<int>(onTypeWeapon_s.size())) return;
  // Null means no previous index is kept, so the same weapon line may be drawn twice in a row.
  voiceLine("ActionType_Weapons", onTypeWeapon_s[category], nullptr);
}

// ---- Pooled sources ----

void SoundManager::pooled(const char* op, const std::vector<std::string>& templates, Ref<AudioSource>& slot,
                          bool pitched, const char* channel) {
  // The slot allows one sound of its kind at a time: while its source is playing, further requests
  // are dropped. The slot is a Ref and is tested first, as the source may be gone by now.
  if ((slot && slot->isPlaying()) || templates.empty() || !isActiveAndEnabled()) return;
  ObjectPool& pool = gameObject().scene().runtime().pool();
  GameObject* g = pool.spawnChild(templates[Random::range(0, static_cast<int>(templates.size()))], &transform());
  if (!g) return;
  AudioSource* src = g->getComponent<AudioSource>();
  if (!src || !src->clip()) {
    // Without a clip there is no length to time the return by, so the object goes back at once and
    // the slot keeps its old value.
    pool.despawn(g);
    return;
  }
  // Set on every use, including the plain 1, because a pooled source may still carry the pitch of
  // an earlier use.
  src->setPitch(pitched ? PitchChar(character()) : 1.f);
  src->play();
  slot = src;
  record(op, src->clip(), src->volume(), src->pitch(), channel);
  // Hands the object back after the length of its clip, so no sequence of this class is needed for
  // it.
  pool.despawn(g, src->clip()->length());
}

void SoundManager::ActionOnDeadAni() {
  if (!AduioCharacter) return;
  int c = character();
  // Characters 0 and 1 have their own sets and the rest share the third. The sets differ by
  // character already, so the pitch is left at 1.
  pooled("ActionOnDeadAni", c == 0 ? onDead_Char0 : c == 1 ? onDead_Char1 : onDead_Char2, srDead, false, "srDead");
}

void SoundManager::ActionMuaBG() {
  // There is one cheer set for everyone, so here the character's pitch is applied.
  if (AduioCharacter) pooled("ActionMuaBG", onBG_Char0, srBG, true, "srBG");
}

void SoundManager::ActionKinhVo() {
  if (AduioWeapon) pooled("ActionKinhVo", KinhVo, srKinhVo, false, "srKinhVo");
}

// ---- Log and snapshot ----

void SoundManager::record(const char* op, const AudioClip* clip, float volume, float pitch, const char* channel) {
  // A ring: playCount_ keeps growing and its remainder picks the slot, so the newest entry
  // overwrites the oldest once kPlays are stored.
  Play& p = plays_[playCount_ % kPlays];
  p.op = op;
  // Stores the name and not the pointer, so an entry stays readable whatever happens to the clip.
  p.clip = clip ? clip->name() : std::string();
  p.volume = volume;
  p.pitch = pitch;
  p.channel = channel;
  ++playCount_;
}

const SoundManager::Play& SoundManager::lastPlay(int back) const {
  static const Play none;
  // Asking further back than the log reaches gives an empty entry; it is static because the method
  // returns a reference.
  if (back < 0 || back >= playCount_ || back >= kPlays) return none;
  // back counts from the newest: after kPlays + 3 sounds, back 0 reads slot 2, the last one
  // written.
  return plays_[(playCount_ - 1 - back) % kPlays];
}

bool SoundManager::snapshot(nlohmann::json& out) const {
  out["AduioWeapon"] = AduioWeapon;
  out["AduioCharacter"] = AduioCharacter;
  out["AudioTimeChar"] = AudioTimeChar;
  out["Checks"] = Checks;
  out["playCount"] = playCount_;
  nlohmann::json plays = nlohmann::json::array();
  // Counts back down to 0, which lists the plays from oldest to newest.
  for (int i = std::min(playCount_, kPlays) - 1; i >= 0; --i) {
    const Play& p = lastPlay(i);
    plays.push_back({{"op", p.op}, {"clip", p.clip}, {"volume", p.volume}, {"pitch", p.pitch}, {"channel", p.channel}});
  }
  out["plays"] = std::move(plays);
  nlohmann::json loops = nlohmann::json::object();
  // Loops that have not been created are left out, so before Setup this object is empty.
  for (const Loop& l : kLoops)
    if (const AudioSource* s = this->*l.source) loops[l.name] = s->volume();
  out["loops"] = std::move(loops);
  return true;
}

}  // namespace bk
