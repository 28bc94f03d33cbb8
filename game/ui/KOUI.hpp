#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class CoinFlight;
class GameObject;
class RectTransform;
class Text;
class TryUser;

// The knock-out reward: a card with the coins of the round. Claim (after an interstitial; free
// before the second round) pays ValueCoin through the coin flight, brings the character back and
// flips the health bar's panel choice, so the gift box comes next time; on the third knock-out
// ever the claim leads to the character trial instead. Close brings the character back without
// coins. Either way the panel leaves the screen, so the next knock-out opens it afresh.
class KOUI : public Component {
 public:
  static inline Instance<KOUI> Ins;
  // The knock-out count whose claim offers the trial.
  static constexpr int kTrialKnockOut = 3;

  int ValueCoin = 250;
  bool OnClick = false;  // the buttons act; cleared once a choice is made
  Ref<Text> TextCoin;
  Ref<Button> btn_Claim, btn_ClaimFree, btn_Close;
  Ref<RectTransform> bg;       // the card, scaled in
  Ref<GameObject> ObjEff;      // the glow behind the coins
  Ref<GameObject> ObjPopupKO;  // what leaves the screen after a choice (this panel)
  Ref<CoinFlight> ParentCoin;  // the payout's coins
  Ref<TryUser> Panel_TryUser;

  // The panel (inactive) under `canvasRoot`; its coins fly to `coinTarget`.
  static KOUI& Build(RectTransform& canvasRoot, RectTransform* coinTarget, RectTransform* coinHolder);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  int claims() const { return claims_; }
  int closes() const { return closes_; }
  const char* typeName() const override { return "KOUI"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  bool choose();
  void pressClaim();
  void pressClaimFree();
  void pressClose();
  void Claim();
  void Close();
  void Payout(int n, bool trial);
  void landed(bool trial);
  void bringBack(float moveDelay, std::function<void()> done);

  int claims_ = 0, closes_ = 0;
};

}  // namespace bk
