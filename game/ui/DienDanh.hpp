#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vec3.hpp"

namespace bk {

class Button;
class GameObject;
class RectTransform;
class SkeletonImage;
class Text;

// One day of the seven-day check-in: coins, a weapon or a character. A row can be claimed when it
// is the next one (the stored count equals its id_Day) on a local date other than the last claim's;
// the claim waits for an interstitial, records the day and pays. Coins are stored in full when the
// claim is recorded and then fly to the HUD's counter, which rises as each coin lands.
class DienDanh : public Component {
 public:
  int id_Day = 0;
  Ref<Text> text_Day;
  bool OnCoin = false, onChar = false, OnWeapon = false;
  int Money = 0;
  int IdChildWeapon = 0, IdParentWeapon = 0;
  Ref<Text> text_Money;
  Ref<GameObject> objWP;  // the received mark of a weapon row
  Ref<Button> btn_Claim, btn_Received;
  // The character row's preview and its six moves.
  Ref<SkeletonImage> skeletonAnimationMy;
  std::vector<std::string> animations;
  Ref<RectTransform> ParentCoin;  // the payout's coin images
  Ref<RectTransform> Coin;        // where they fly: the HUD's coin icon
  std::vector<Vec3> InitialPos;
  std::vector<float> InstialRotation;

  void awake() override;
  void start() override;
  void onEnable() override;

  // Claimable now: the next row, on a new local date.
  bool claimable() const;
  bool claimed() const;
  // The coins still flying to the counter.
  int coinsOnTheWay() const { return onTheWay_; }

  const char* typeName() const override { return "DienDanh"; }
  bool snapshot(nlohmann::json& out) const override;

  // Today's local date as the claims store it, "dd-MM-yyyy".
  static std::string Today();

 private:
  void refresh();
  void pressClaim();
  void claim();
  void flyCoins(int amount);
  void land();
  void showCounter();
  Sequence Preview();

  int onTheWay_ = 0;
  int perCoin_ = 0;
  int arrived_ = 0;
  int flying_ = 0;  // coins in the air
};

}  // namespace bk
