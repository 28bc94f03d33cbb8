#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class CharacterPreview;
class CoinFlight;
class GameObject;
class Text;

// One day of the seven-day check-in: coins, a weapon or a character. A row can be claimed when it
// is the next one (the stored count equals its id_Day) on a local date other than the last claim's;
// the claim waits for an interstitial, records the day and pays. Coins are stored in full when the
// claim is recorded (the coin flight does that) and then fly to the HUD's counter.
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
  // The character row's preview, playing its show of six moves.
  Ref<CharacterPreview> skeletonAnimationMy;
  // The payout's coins, moved onto the row before they fly to the HUD's coin icon.
  Ref<CoinFlight> ParentCoin;

  void awake() override;
  void onEnable() override;

  // Claimable now: the next row, on a new local date.
  bool claimable() const;
  bool claimed() const;

  const char* typeName() const override { return "DienDanh"; }
  bool snapshot(nlohmann::json& out) const override;

  // Today's local date as the claims store it, "dd-MM-yyyy".
  static std::string Today();

 private:
  void refresh();
  void pressClaim();
  void claim();
};

}  // namespace bk
