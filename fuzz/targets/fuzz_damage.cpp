// Damage records: any document gives a damage of 0 or more that a float holds.
#include <cmath>

#include "FuzzInput.hpp"
#include "game/character/DataDamage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = bk::fuzz::json(data, size);
  if (doc.is_discarded()) return 0;
  const bk::DataDamage d = bk::DataDamage::FromJson(doc, "DataWeaponDamage/DamageWeapon_fuzz");
  bk::fuzz::require(std::isfinite(d.damage) && d.damage >= 0, "damage is finite and not negative");
  return 0;
}
