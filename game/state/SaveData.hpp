#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace bk {

// The player's progress: every saved value goes through these static calls, straight to
// KeyValueStore::current() with nothing cached, so a write is seen by the next read. Without a
// store, reads give the defaults and writes are dropped. Per-item keys are prefix + idParent +
// idChild in plain decimal with no separator (parent 1 child 12 -> "TypeWeapon112").
class SaveData {
 public:
  // Bounds of the fixed-size records, beyond which a value would index past the game's arrays.
  static constexpr int kCheckInDays = 7;           // "btnToDay" 0..6, "CountDD" 0..7
  static constexpr int kAchievmentTwoGoals = 4;    // "Achievment_Two" 0..3
  static constexpr int kCharacters = 5;            // "NumberChar_" 0..4
  static constexpr float kLongestCountdown = 300;  // the longest wait any reward sets

  // Owned flags are float entries; written as 0/1, tested for not 0.
  static float GetTypeWeapon(int idChild, int idParent);
  static void SetTypeWeapon(int idChild, int idParent, int value);
  static float GetTypeBG(int idChild, int idParent);
  static void SetTypeBG(int idChild, int idParent, int value);
  // Character flags are int entries (a float read of them gives the default).
  static int GetTypeChar(int idChild, int idParent);
  static void SetTypeChar(int idChild, int idParent, int value);

  // Rewarded ads watched toward one item.
  static int GetNumberAdsWeapon(int idChild, int idParent);
  static void SetNumberAdsWeapon(int idChild, int idParent, int value);
  static int GetNumberAdsBG(int idChild, int idParent);
  static void SetNumberAdsBG(int idChild, int idParent, int value);
  static int GetNumberAdsCharac(int idChild, int idParent);
  static void SetNumberAdsCharac(int idChild, int idParent, int value);

  // Coin balance, default 100; never below 0.
  static int GetCoindGold();
  static void SetCoindGold(int value);
  // Every payer adds through here: the balance stops at the int maximum instead of wrapping
  // (a negative amount spends, stopping at 0). Returns the new balance.
  static int AddCoindGold(int amount);
  // Selected character 0..4, default 2; an out-of-range write is dropped.
  static int GetNumbCharacter();
  static void SetNumbCharacter(int value);
  // Selected background, default 0; a negative write is dropped.
  static int GetBGFont();
  static void SetBGFont(int value);

  // Seconds until the free coins (default 10) and the free spin (default 0); kept in 0..300.
  static float GetTimeCoutDown();
  static void SetTimeCountDown(float value);
  static float GetTimeLucky();
  static void SetTimeLucky(float value);
  // When the spin panel was last closed, as local date-time text.
  static std::string GetTimeNowLostGame();
  static void SetTimeNowLostGame(std::string_view value);
  // Spin energy bar, kept in 0..1.
  static float GetEnergy();
  static void SetEnergy(float value);

  // Daily check-in: date of the last claim ("dd-MM-yyyy"), days claimed (0..7), day claimed flags.
  static std::string GetDDMMYY();
  static void SetDDMMYY(std::string_view value);
  static int GetCountDD();
  static void SetCountDD(int value);
  static int GetClickToday(int id);
  static void SetClickToday(int id, int value);

  // Round state: next end-of-round reward (0 gift box), knock-outs, trial stage, rounds finished.
  static int GetTypeGitBox_A_KO();
  static void SetTypeGitBox_A_KO(int value);
  static int GetUserKill();
  static void SetUserKill(int value);
  static int GetTryUser();
  static void SetTryUser(int value);
  static int GetRate();
  static void SetRate(int value);
  // The player's own character while a trial runs (-1: no trial accepted), so that a run that
  // ends without the trial's end still gives the player's character back.
  // The reduced-flash setting: 1 on, 0 off (the default).
  static int GetReducedFlash();
  static void SetReducedFlash(int value);

  static int GetTryUserBack();
  static void SetTryUserBack(int value);
  // The knock-out replay switch of the settings (1 on, 0 off); `fallback` until the player chose.
  static int GetReplayKO(int fallback);
  static void SetReplayKO(int value);

  // Tutorial steps.
  static int GetTutorialStart2_();
  static void SetTutorialStart2_(int value);
  static int GetTutorialStart3_();
  static void SetTutorialStart3_(int value);

  // Achievement counters; a claimed one holds target + 10 (One and Two hold 2).
  static int GetTypeAchievment_One();
  static void SetTypeAchievment_One(int value);
  static int GetTypeAchievment_Two(int id);
  static void SetTypeAchievment_Two(int id, int value);
  static int GetTypeAchievment_Three();
  static void SetTypeAchievment_Three(int value);
  static int GetTypeAchievment_Four();
  static void SetTypeAchievment_Four(int value);
  static int GetTypeAchievment_Fire();
  static void SetTypeAchievment_Fire(int value);
  static int GetTypeAchievment_Six();
  static void SetTypeAchievment_Six(int value);
  static int GetTypeAchievment_Seven();
  static void SetTypeAchievment_Seven(int value);
  static int GetTypeAchievment_Eghit();
  static void SetTypeAchievment_Eghit(int value);

  // The counting rule every achievement writer shares: below `target`, store one more; true when
  // that reached the target (the caller then shows the achievement marker). At or past the
  // target (reached or claimed) nothing is written.
  static bool CountAchievment(std::string_view key, int target);

  // prefix + idParent + idChild, for the keys other modules keep themselves ("ChildWPs"...).
  static std::string Key(std::string_view prefix, int idParent, int idChild);

  // Every argument-free getter's current value, keyed by getter name (snapshot member "progress").
  static nlohmann::json snapshot();
};

}  // namespace bk
