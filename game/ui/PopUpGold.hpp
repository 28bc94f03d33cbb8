#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class CoinFlight;
class GameObject;
class RectTransform;
class Text;

// The free coins pop-up opened by the free-coin tab: claim the offer, claim it doubled for a
// rewarded video, or close it after an interstitial for 100. The coins fly to the counter, the
// pop-up slides away and the next offer is twice as big (until doubling again could overflow).
class PopUpGold : public Component {
 public:
  static inline Instance<PopUpGold> Ins;
  static constexpr int kStartCoins = 100;
  static constexpr float kHiddenY = 1500;

  int Coins = kStartCoins;
  bool Check = true;             // a press is taken; cleared while a payout runs
  Ref<RectTransform> objBgGold;  // the pop-up
  Ref<GameObject> bgXam;         // its dimmer
  Ref<Text> textCoins;
  Ref<Button> btnClaimGold, btnClaimGold_X2, btnClose;
  Ref<CoinFlight> ParentCoin;

  static PopUpGold& Build(RectTransform& canvasRoot, RectTransform* coinTarget, RectTransform* coinHolder);
  // The offer after `coins`: doubled, or the same when the doubled claim of the next one would
  // no longer fit an int.
  static int NextOffer(int coins);

  void awake() override;

  // Slides the pop-up away without paying (a knock-out).
  void objGoldClose();
  // Pays 100 as if claimed.
  void ShowFullClaim();
  void Payout(int n);

  const char* typeName() const override { return "PopUpGold"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressClaim();
  void pressClaimX2();
  void pressClose();
  void slideAway(bool paid);
  void startPayout(int n, bool sound);
};

}  // namespace bk
