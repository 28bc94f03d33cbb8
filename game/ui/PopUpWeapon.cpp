#include "game/ui/PopUpWeapon.hpp"

#include <nlohmann/json.hpp>

namespace bk {

bool PopUpWeapon::snapshot(nlohmann::json& out) const {
  out["requests"] = requests;
  out["idChild"] = idChild;
  out["idParent"] = idParent;
  out["numberAds"] = numberAds;
  out["numberAdsMax"] = numberAdsMax;
  return true;
}

}  // namespace bk
