#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ease.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class ClickWeapon;
class GameObject;
class Image;
class RectTransform;
class SkeletonImage;
class Text;
struct Sprite;

// The prize wheel. Six segments: 50 coins, energy, 100 coins, a weapon, 200 coins, a weapon. A spin
// is free every 300 s (after an interstitial) and otherwise costs a rewarded video; the count-down
// also runs while the game is closed. Coin and energy segments fill the energy bar by 0.2; the claim
// that finds it full pays a bonus weapon (or 100 coins when none is left). Weapons come from the
// shop's grid (category 0), never one already owned, a starter or reward-only one, nor one the
// shop's list marks as no prize.
class LuckySpin : public Component {
 public:
  static constexpr int numberOfAngle = 6;
  static constexpr float kFreeSpinEvery = 300;
  // Shop ids the wheel never gives: the free starters and the weapons only rewards give.
  static constexpr int kNeverWon[] = {0, 1, 2, 16, 21, 25, 30, 31, 32};
  // Indices into `animations`.
  enum Anim { End = 0, Reveal = 1, Idle = 2, Opening = 3, Spinning = 4 };

  static inline Instance<LuckySpin> Ins;

  float angleOfNumber = 60;
  float TimeCountDown = 0;
  bool isRota = false, isClose = false, isClaim = false, isVuKhi = false;
  // The weapons that can still be won; rebuilt at every opening, shrunk by wins and purchases.
  std::vector<Ref<ClickWeapon>> ListIdType;
  Ref<GameObject> ObjChildWeapon;  // the shop's grid of weapon buttons
  Ref<SkeletonImage> skeletonAnimationMy;
  std::vector<std::string> animations{"End", "Reveal", "Idle", "Open", "Spinning"};
  Ref<RectTransform> ObjSpin;   // the wheel
  Ref<RectTransform> parrent;   // the six segments; child 0 of each is its highlight
  Ref<GameObject> StopPoint;    // the pointer, over segment 0's home at the top
  Ease curve = Ease::OutQuart;  // progress of a spin over its normalised time
  float timeRotate = 5, numberCircleRotate = 6;
  float angleCurrent = 0;
  Ref<RectTransform> bgQua;  // the reward card
  Ref<Image> ObjQua;
  Ref<Text> textQua;
  Ref<GameObject> ObjEff_One, ObjEff_Two;
  Ref<Image> Energy;
  Ref<GameObject> objPanelSpin;
  Ref<Text> textTimeCountDown;
  Ref<GameObject> ObjTextTime, ObjTimeFree;
  Ref<RectTransform> ObjEffTrails;
  Ref<GameObject> EffGreen, EffYellow;
  Ref<RectTransform> PosStart, PosEnd;
  Ref<Button> btn_StartRota, btn_RotateFull, btn_RotateVideo, btn_Claim, btn_ClaimGreen, btn_Close;
  std::string Name = "ButtonSpinFree";
  // Reward pictures of the coin and energy segments, by segment.
  const Sprite* countSprite[numberOfAngle] = {};

  void awake() override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  // Pays segment `value`'s coins or energy and sets the card's text and scale; 3, 5 and others do
  // nothing.
  void ClaimSpin(int value);
  // A weapon was won: every shop entry re-reads its ownership and the weapon selects itself.
  void StartWp(int id_child);
  // The round ended: the panel closes without clearing MainUi.IsClick.
  void Win();
  // Drops a weapon from the pool (bought, unlocked or given elsewhere).
  void Remove(const ClickWeapon* weapon);

  static bool IsWeaponSegment(int segment) { return segment == 3 || segment == 5; }
  // The segment under the pointer for a wheel turned `angle` degrees.
  static int SegmentAt(float angle);
  // The count-down text, "04:59".
  static std::string TimeText(float seconds);

  bool spinning() const { return spinning_; }
  int lastSegment() const { return lastSegment_; }
  int lastWeapon() const { return lastWeapon_; }
  int spins() const { return spins_; }
  float wheelAngle() const;

  const char* typeName() const override { return "LuckySpin"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressStart();
  void pressFree();
  void pressVideo();
  void pressClaim();
  void pressClaimGreen();
  void pressClose();
  void onOpenEvent();
  void showSpinButtons();
  void storeLeaveTime();
  void rebuildPool();
  void pruneOwned();
  bool panelOpen() const;
  void playAnim(int index, bool loop);
  // Pays a random weapon of the pool; false when none is left.
  bool payWeapon();
  // The 100 coins of segment 2, when no weapon is left to give.
  void payCoinsInstead();
  void hideCard();
  void popCard(bool bonus);
  void flyWeapon();
  void setEnergyBar(float to);
  Sequence CountDown();
  Sequence Spin();
  Sequence AfterOpen();
  Sequence Bonus();
  Sequence ShowFor(Ref<GameObject> obj, float seconds);

  SequenceHandle countDown_;
  bool spinning_ = false;
  int lastSegment_ = -1;
  int lastWeapon_ = -1;
  int spins_ = 0;
  int shownSecond_ = -1;
};

}  // namespace bk
