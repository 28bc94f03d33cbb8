#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Instance.hpp"

namespace bk {

// The rewarded-ad unlock pop-up of the shop entries. Until it exists it keeps the last request a
// weapon, background or character entry made (ad count so far, ad target, weapon and category id, tutorial flags) and
// counts the requests, so the shop's "too few coins" path can be checked.
class PopUpWeapon : public Component {
 public:
  static inline Instance<PopUpWeapon> Ins;

  bool TypeWeapon_ = false;                 // the request came from a weapon (not a background or character)
  bool TypeBG = false, TypeCharac = false;  // ... from a background or a character entry
  bool IsTutorialTwo = false, IsTutorialThree = false, IsTutorialFour = false, IsTutorialFire = false;
  int numberAds = 0, numberAdsMax = 0, idChild = -1, idParent = -1;
  int requests = 0;

  void awake() override { Ins = this; }
  void ActiveData(int ads, int adsMax, int child, int parent) {
    numberAds = ads;
    numberAdsMax = adsMax;
    idChild = child;
    idParent = parent;
    ++requests;
  }
  const char* typeName() const override { return "PopUpWeapon"; }
  bool snapshot(nlohmann::json& out) const override;
};

}  // namespace bk
