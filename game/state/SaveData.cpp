/*
 * Typed access to the player's stored progress, with each value kept under its own key in the
 * current KeyValueStore. Getters and setters go through small read and write helpers that look the
 * store up on each call, so nothing is cached here. Without a store, reads give the default and
 * writes are dropped. Values with a limited range are checked both when written and when read,
 * since a stored file may hold anything. Keys for items and other numbered entries are put
 * together by KeyText.
 */
#include "game/state/SaveData.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/state/Ulit.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace bk {

namespace {

// "Rate" is the one key the shared names never held.
constexpr std::string_view kRate = "Rate";
constexpr std::string_view kReplayKO = "ReplayKO";
constexpr std::string_view kReducedFlash = "ReducedFlash";

constexpr int kCoinGoldDefault = 100;
// Also replaces a stored index that is out of range, so it must itself be a valid one.
constexpr int kNumberCharDefault = 2;
constexpr float kTimeCountClaimDefault = 10;

// Per-item keys are built on the stack: some are read from per-frame code, and a prefix plus two
// numbers no longer fits the short-string buffer.
constexpr std::size_t kLongestPrefix = 24;
// KeyText cuts a longer prefix silently, and a cut key would no longer match its stored entry. A
// new prefix close to the limit belongs in this check too.
static_assert(Ulit::NumberAdsCharac.size() <= kLongestPrefix && Ulit::NumberAdsWeapon.size() <= kLongestPrefix &&
              Ulit::Achievment_Two.size() <= kLongestPrefix);

// Key text in a fixed buffer: the prefix, then one or two decimal numbers without a separator.
// view() points into the object, so it is valid only while that lives; the temporaries below last
// until the call they are passed to returns.
class KeyText {
 public:
  KeyText(std::string_view prefix, int a) {
    append(prefix);
    append(a);
  }
  KeyText(std::string_view prefix, int a, int b) {
    append(prefix);
    append(a);
    append(b);
  }
  std::string_view view() const { return {buf_, len_}; }

 private:
  void append(std::string_view s) {
    const std::size_t n = std::min(s.size(), kLongestPrefix);
    std::copy_n(s.data(), n, buf_ + len_);
    len_ += n;
  }
  void append(int v) { len_ = static_cast<std::size_t>(std::to_chars(buf_ + len_, buf_ + sizeof buf_, v).ptr - buf_); }

  // An int takes at most 11 characters, as in -2147483648, so 24 + 2 * 11 = 46 bytes hold the
  // longest key. This relies on the prefix being cut at kLongestPrefix.
  char buf_[kLongestPrefix + 2 * 11] = {};
  std::size_t len_ = 0;
};

// One line per kind of problem, so a faulty caller in a frame loop does not flood the log.
void complainOnce(bool& shown, const char* what, int value) {
  // The flag belongs to the caller, one static for each check, so silencing one problem leaves the
  // others able to report.
  if (shown) return;
  shown = true;
  std::fprintf(stderr, "progress: %s (%d); later cases are not reported\n", what, value);
}

// Parent numbers of ten and more run into the child digits, so two items share an entry
// (parent 1 child 12 and parent 11 child 2). The key format is in every stored file, so it stays;
// the clash is reported once so that the scene can be fixed.
void checkParent(int idParent) {
  static bool shown = false;
  if (idParent < 0 || idParent > 9)
    complainOnce(shown, "item parent number outside 0..9 may share its entry with another item", idParent);
}

KeyValueStore* store() { return KeyValueStore::current(); }

// Writes without a store are lost; say so once rather than pretend.
KeyValueStore* storeForWrite() {
  KeyValueStore* s = store();
  static bool shown = false;
  if (!s) complainOnce(shown, "no progress store is open, a value was not saved", 0);
  return s;
}

int readInt(std::string_view key, int def) {
  const KeyValueStore* s = store();
  return s ? s->getInt(key, def) : def;
}
float readFloat(std::string_view key, float def) {
  const KeyValueStore* s = store();
  return s ? s->getFloat(key, def) : def;
}
std::string readString(std::string_view key) {
  const KeyValueStore* s = store();
  return s ? s->getString(key, {}) : std::string();
}
void writeInt(std::string_view key, int v) {
  if (KeyValueStore* s = storeForWrite()) s->setInt(key, v);
}
void writeFloat(std::string_view key, float v) {
  if (KeyValueStore* s = storeForWrite()) s->setFloat(key, v);
}
void writeString(std::string_view key, std::string_view v) {
  if (KeyValueStore* s = storeForWrite()) s->setString(key, v);
}

// The arguments come child first, but the key is built parent first: child 3 of parent 2 uses the
// prefix followed by 23. Changing that order would address other entries in stored files. An item
// without an entry reads as 0.
float itemFloat(std::string_view prefix, int idChild, int idParent) {
  checkParent(idParent);
  return readFloat(KeyText(prefix, idParent, idChild).view(), 0);
}
int itemInt(std::string_view prefix, int idChild, int idParent) {
  checkParent(idParent);
  return readInt(KeyText(prefix, idParent, idChild).view(), 0);
}
// Takes an int but stores a float, to match itemFloat. Whole numbers stay exact up to 16,777,216.
void setItemFloat(std::string_view prefix, int idChild, int idParent, int value) {
  checkParent(idParent);
  writeFloat(KeyText(prefix, idParent, idChild).view(), static_cast<float>(value));
}
void setItemInt(std::string_view prefix, int idChild, int idParent, int value) {
  checkParent(idParent);
  writeInt(KeyText(prefix, idParent, idChild).view(), value);
}

// A countdown left by a clock that went backwards (or a bad write) would otherwise lock the reward
// for longer than the game ever asks; NaN would never count down at all.
float clampCountdown(float v) {
  // std::clamp would hand NaN straight back, because its comparisons with NaN are false, so it is
  // caught first.
  if (std::isnan(v)) return 0;
  return std::clamp(v, 0.0f, SaveData::kLongestCountdown);
}

// Energy is a fraction: 1.4 becomes 1, while -0.2 and NaN become 0.
float clampEnergy(float v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, 0.0f, 1.0f);
}

// Indices start at 0 and the constants are counts, so the constant itself is already out of range.
bool validDay(int id) { return id >= 0 && id < SaveData::kCheckInDays; }
bool validGoal(int id) { return id >= 0 && id < SaveData::kAchievmentTwoGoals; }
bool validCharacter(int v) { return v >= 0 && v < SaveData::kCharacters; }

}  // namespace

// Weapon and background types are stored as floats, the CharLook_ entries below as ints. A getter
// and its setter have to stay on the same type.
float SaveData::GetTypeWeapon(int idChild, int idParent) { return itemFloat(Ulit::TypeWeapon, idChild, idParent); }
void SaveData::SetTypeWeapon(int idChild, int idParent, int value) {
  setItemFloat(Ulit::TypeWeapon, idChild, idParent, value);
}
float SaveData::GetTypeBG(int idChild, int idParent) { return itemFloat(Ulit::TypeBG, idChild, idParent); }
void SaveData::SetTypeBG(int idChild, int idParent, int value) { setItemFloat(Ulit::TypeBG, idChild, idParent, value); }
int SaveData::GetTypeChar(int idChild, int idParent) { return itemInt(Ulit::CharLook_, idChild, idParent); }
void SaveData::SetTypeChar(int idChild, int idParent, int value) {
  setItemInt(Ulit::CharLook_, idChild, idParent, value);
}

int SaveData::GetNumberAdsWeapon(int idChild, int idParent) {
  return itemInt(Ulit::NumberAdsWeapon, idChild, idParent);
}
void SaveData::SetNumberAdsWeapon(int idChild, int idParent, int value) {
  setItemInt(Ulit::NumberAdsWeapon, idChild, idParent, value);
}
int SaveData::GetNumberAdsBG(int idChild, int idParent) { return itemInt(Ulit::NumberAdsBG, idChild, idParent); }
void SaveData::SetNumberAdsBG(int idChild, int idParent, int value) {
  setItemInt(Ulit::NumberAdsBG, idChild, idParent, value);
}
int SaveData::GetNumberAdsCharac(int idChild, int idParent) {
  return itemInt(Ulit::NumberAdsCharac, idChild, idParent);
}
void SaveData::SetNumberAdsCharac(int idChild, int idParent, int value) {
  setItemInt(Ulit::NumberAdsCharac, idChild, idParent, value);
}

// A purchase that overshoots (price checked against a stale balance, two taps in one frame) must
// not leave a debt; an old file holding one reads as empty.
int SaveData::GetCoindGold() { return std::max(0, readInt(Ulit::CoinGold, kCoinGoldDefault)); }
void SaveData::SetCoindGold(int value) { writeInt(Ulit::CoinGold, std::max(0, value)); }
// Adds in 64 bits and then clamps, so neither end can wrap: 100 with -150 gives 0, and a sum above
// the largest int stops there. A spend larger than the balance is not refused, so the caller has
// to check the price first. Returns the new balance.
int SaveData::AddCoindGold(int amount) {
  const long long sum = static_cast<long long>(GetCoindGold()) + amount;
  const int v = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
  SetCoindGold(v);
  return v;
}

// Every per-character array has five entries; a bad value would index past them.
int SaveData::GetNumbCharacter() {
  // A stored 7 reads as character 2; the bad entry itself stays until a valid index is written.
  const int v = readInt(Ulit::NumberChar_, kNumberCharDefault);
  return validCharacter(v) ? v : kNumberCharDefault;
}
void SaveData::SetNumbCharacter(int value) {
  static bool shown = false;
  // Refused rather than clamped, so the earlier choice stays in place.
  if (!validCharacter(value)) return complainOnce(shown, "character index outside 0..4 not saved", value);
  writeInt(Ulit::NumberChar_, value);
}

// No upper limit is applied, so a caller that indexes with the result has to check that end
// itself.
int SaveData::GetBGFont() { return std::max(0, readInt(Ulit::BGFont_, 0)); }
void SaveData::SetBGFont(int value) {
  static bool shown = false;
  if (value < 0) return complainOnce(shown, "negative background index not saved", value);
  writeInt(Ulit::BGFont_, value);
}

// With no entry yet, this countdown starts at 10, while the lucky one below reads 0.
float SaveData::GetTimeCoutDown() { return clampCountdown(readFloat(Ulit::TimeCountClaim, kTimeCountClaimDefault)); }
void SaveData::SetTimeCountDown(float value) { writeFloat(Ulit::TimeCountClaim, clampCountdown(value)); }
float SaveData::GetTimeLucky() { return clampCountdown(readFloat(Ulit::TimeCountSpin, 0)); }
void SaveData::SetTimeLucky(float value) { writeFloat(Ulit::TimeCountSpin, clampCountdown(value)); }
std::string SaveData::GetTimeNowLostGame() { return readString(Ulit::onTimeNowLostGame); }
void SaveData::SetTimeNowLostGame(std::string_view value) { writeString(Ulit::onTimeNowLostGame, value); }
float SaveData::GetEnergy() { return clampEnergy(readFloat(Ulit::Energy, 0)); }
void SaveData::SetEnergy(float value) { writeFloat(Ulit::Energy, clampEnergy(value)); }

std::string SaveData::GetDDMMYY() { return readString(Ulit::DDMMYY); }
void SaveData::SetDDMMYY(std::string_view value) { writeString(Ulit::DDMMYY, value); }
// The count is also the next row to claim, so it stays within the seven rows (+1 for "all done").
int SaveData::GetCountDD() { return std::clamp(readInt(Ulit::CountDD, 0), 0, kCheckInDays); }
void SaveData::SetCountDD(int value) { writeInt(Ulit::CountDD, std::clamp(value, 0, kCheckInDays)); }
// Each day has its own entry, btnToday followed by the index. A bad index reads 0 without a
// message; the setter reports the first one and writes nothing.
int SaveData::GetClickToday(int id) { return validDay(id) ? readInt(KeyText(Ulit::btnToday, id).view(), 0) : 0; }
void SaveData::SetClickToday(int id, int value) {
  static bool shown = false;
  if (!validDay(id)) return complainOnce(shown, "check-in day outside 0..6 not saved", id);
  writeInt(KeyText(Ulit::btnToday, id).view(), value);
}

// From here to SetRate the ints are stored and returned as they are, negatives included.
int SaveData::GetTypeGitBox_A_KO() { return readInt(Ulit::TypeGitBox, 0); }
void SaveData::SetTypeGitBox_A_KO(int value) { writeInt(Ulit::TypeGitBox, value); }
int SaveData::GetUserKill() { return readInt(Ulit::UserKills, 0); }
void SaveData::SetUserKill(int value) { writeInt(Ulit::UserKills, value); }
int SaveData::GetTryUser() { return readInt(Ulit::TryUser, 0); }
void SaveData::SetTryUser(int value) { writeInt(Ulit::TryUser, value); }
int SaveData::GetRate() { return readInt(kRate, 0); }
void SaveData::SetRate(int value) { writeInt(kRate, value); }
// Switches are reduced to 0 or 1 in both directions, so a stored 5 reads as 1. The fallback goes
// through the same reduction.
int SaveData::GetReplayKO(int fallback) { return readInt(kReplayKO, fallback) != 0 ? 1 : 0; }
void SaveData::SetReplayKO(int value) { writeInt(kReplayKO, value != 0 ? 1 : 0); }
int SaveData::GetReducedFlash() { return readInt(kReducedFlash, 0) != 0 ? 1 : 0; }
void SaveData::SetReducedFlash(int value) { writeInt(kReducedFlash, value != 0 ? 1 : 0); }
// -1 stands for no character, since 0 is a valid index. Other values outside the range are read
// and written as -1 too.
int SaveData::GetTryUserBack() {
  const int v = readInt(Ulit::TryUserBack, -1);
  return validCharacter(v) ? v : -1;
}
void SaveData::SetTryUserBack(int value) { writeInt(Ulit::TryUserBack, validCharacter(value) ? value : -1); }

int SaveData::GetTutorialStart2_() { return readInt(Ulit::TutorialStart_2, 0); }
void SaveData::SetTutorialStart2_(int value) { writeInt(Ulit::TutorialStart_2, value); }
int SaveData::GetTutorialStart3_() { return readInt(Ulit::TutorialStart_3, 0); }
void SaveData::SetTutorialStart3_(int value) { writeInt(Ulit::TutorialStart_3, value); }

int SaveData::GetTypeAchievment_One() { return readInt(Ulit::Achievment_One, 0); }
void SaveData::SetTypeAchievment_One(int value) { writeInt(Ulit::Achievment_One, value); }
// Unlike the other achievements, this one has an entry for each sub-goal, with the id appended to
// the prefix.
int SaveData::GetTypeAchievment_Two(int id) {
  return validGoal(id) ? readInt(KeyText(Ulit::Achievment_Two, id).view(), 0) : 0;
}
void SaveData::SetTypeAchievment_Two(int id, int value) {
  static bool shown = false;
  if (!validGoal(id)) return complainOnce(shown, "achievement sub-goal outside 0..3 not saved", id);
  writeInt(KeyText(Ulit::Achievment_Two, id).view(), value);
}
int SaveData::GetTypeAchievment_Three() { return readInt(Ulit::Achievment_Three, 0); }
void SaveData::SetTypeAchievment_Three(int value) { writeInt(Ulit::Achievment_Three, value); }
int SaveData::GetTypeAchievment_Four() { return readInt(Ulit::Achievment_Four, 0); }
void SaveData::SetTypeAchievment_Four(int value) { writeInt(Ulit::Achievment_Four, value); }
int SaveData::GetTypeAchievment_Fire() { return readInt(Ulit::Achievment_Fire, 0); }
void SaveData::SetTypeAchievment_Fire(int value) { writeInt(Ulit::Achievment_Fire, value); }
int SaveData::GetTypeAchievment_Six() { return readInt(Ulit::Achievment_Six, 0); }
void SaveData::SetTypeAchievment_Six(int value) { writeInt(Ulit::Achievment_Six, value); }
int SaveData::GetTypeAchievment_Seven() { return readInt(Ulit::Achievment_Seven, 0); }
void SaveData::SetTypeAchievment_Seven(int value) { writeInt(Ulit::Achievment_Seven, value); }
int SaveData::GetTypeAchievment_Eghit() { return readInt(Ulit::Achievment_Eghit, 0); }
void SaveData::SetTypeAchievment_Eghit(int value) { writeInt(Ulit::Achievment_Eghit, value); }

// Adds one until target is reached and returns true on the call that gets there. With target 3 and
// 2 stored, it writes 3 and returns true; later calls find 3, write nothing and return false.
// Stopping at the target also keeps v + 1 from overflowing.
bool SaveData::CountAchievment(std::string_view key, int target) {
  const int v = readInt(key, 0);
  if (v >= target) return false;
  writeInt(key, v + 1);
  return v + 1 == target;
}

// Has to give the same text as KeyText for the same numbers, so change both together. The numbers
// come parent first here, the reverse of the item getters: Key(Ulit::TypeWeapon, 1, 2) names the
// entry that GetTypeWeapon(2, 1) reads.
std::string SaveData::Key(std::string_view prefix, int idParent, int idChild) {
  char digits[24];
  std::string key(prefix);
  key.append(digits, std::to_chars(digits, digits + sizeof digits, idParent).ptr);
  key.append(digits, std::to_chars(digits, digits + sizeof digits, idChild).ptr);
  return key;
}

// Goes through the getters, so it reports values as the game sees them, not the raw entries: a
// stored balance of -50 appears as 0. Entries that need an index (items, check-in clicks,
// Achievment_Two) and ReplayKO are not included.
nlohmann::json SaveData::snapshot() {
  return nlohmann::json{
      {"GetCoindGold", GetCoindGold()},
      {"GetNumbCharacter", GetNumbCharacter()},
      {"GetBGFont", GetBGFont()},
      {"GetTimeCoutDown", GetTimeCoutDown()},
      {"GetTimeLucky", GetTimeLucky()},
      {"GetTimeNowLostGame", GetTimeNowLostGame()},
      {"GetEnergy", GetEnergy()},
      {"GetDDMMYY", GetDDMMYY()},
      {"GetCountDD", GetCountDD()},
      {"GetTypeGitBox_A_KO", GetTypeGitBox_A_KO()},
      {"GetUserKill", GetUserKill()},
      {"GetTryUser", GetTryUser()},
      {"GetTryUserBack", GetTryUserBack()},
      {"GetRate", GetRate()},
      {"GetReducedFlash", GetReducedFlash()},
      {"GetTutorialStart2_", GetTutorialStart2_()},
      {"GetTutorialStart3_", GetTutorialStart3_()},
      {"GetTypeAchievment_One", GetTypeAchievment_One()},
      {"GetTypeAchievment_Three", GetTypeAchievment_Three()},
      {"GetTypeAchievment_Four", GetTypeAchievment_Four()},
      {"GetTypeAchievment_Fire", GetTypeAchievment_Fire()},
      {"GetTypeAchievment_Six", GetTypeAchievment_Six()},
      {"GetTypeAchievment_Seven", GetTypeAchievment_Seven()},
      {"GetTypeAchievment_Eghit", GetTypeAchievment_Eghit()},
  };
}

}  // namespace bk
