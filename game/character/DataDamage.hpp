#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bk {

// A weapon's damage record, the data asset "DataWeaponDamage/DamageWeapon_<index_Level>"
// ({"damage": float, "nameDamage": string}). Damaging components load theirs when they wake.
struct DataDamage {
  static constexpr float DefaultDamage = 0.5f;

  float damage = DefaultDamage;
  std::string nameDamage;  // a label for people editing the records

  // "DataWeaponDamage/DamageWeapon_" + index in decimal.
  static std::string Path(int index_Level);
  // The record for index_Level. A missing or malformed record is reported once on stderr, naming
  // the record, and gives damage 0.5 so play goes on.
  static DataDamage Load(int index_Level);
  // The record from a parsed document; `path` names it in the one line a bad record gets.
  static DataDamage FromJson(const nlohmann::json& j, const std::string& path);
};

}  // namespace bk
