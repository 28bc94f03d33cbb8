#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"
#include "engine/core/Ref.hpp"

namespace bk {

class Button;
class CoinFlight;
class GameObject;
class Image;
class RectTransform;
class Text;

// The reward pop-up of an achievement claim: coins (doubled for a rewarded video) that fly to the
// counter, or a weapon granted after an interstitial. The achievement is stored as claimed the
// moment its reward is paid or granted, never before, so a knock-out or the end of the run while
// the pop-up is up leaves the reward waiting.
class PopUpAchievment : public Component {
 public:
  static inline Instance<PopUpAchievment> Ins;
  static constexpr float kHiddenY = 1500;

  int idValue = 0;
  bool isClick = true;  // the coin buttons act; cleared while a payout runs
  bool isCoin = false, isWeapon = false;
  int id_child = 0, id_Parent = 0;
  Ref<Button> btnClaimCoin, btnClaimCoin_X2, btnClaimWeapon;
  Ref<GameObject> ObjCons, ObjCoin;
  Ref<Image> ObjWeapon;
  std::vector<std::string> Sprite;  // the pictures of the weapon rewards
  Ref<RectTransform> trans;
  Ref<GameObject> ObjXam;
  Ref<CoinFlight> ParentCoin;
  Ref<Text> textMoney;

  static PopUpAchievment& Build(RectTransform& canvasRoot, RectTransform* coinTarget, RectTransform* coinHolder);

  void awake() override;

  void ActiveData(int idChild, int idParent);
  void ActionTypeClaim(bool OnCoin, bool OnWeapon, int money);
  void ActionSpiteWeapon(int id);
  // The achievement (kind 1..8) this claim pays for.
  void ClaimFor(int kind) { claimKind_ = kind; }
  // Slides the pop-up away (also on a knock-out).
  void Complete();

  int claimKind() const { return claimKind_; }
  const char* typeName() const override { return "PopUpAchievment"; }
  bool snapshot(nlohmann::json& out) const override;

 private:
  void pressCoin();
  void pressCoinX2();
  void pressWeapon();
  void Payout(int n);
  void storeClaim();

  int claimKind_ = 0;
};

}  // namespace bk
