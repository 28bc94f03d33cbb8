/*
 * Turns a level index into a damage record: Path builds the asset name, Load fetches the JSON and
 * FromJson validates it. A missing asset or a bad damage value ends in a default record and a line
 * on stderr, so callers have no error to handle.
 */
#include "game/character/DataDamage.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

// A broken record is named once per run, however many weapons load it.
void reportOnce(const std::string& path, const std::string& why, const std::string& fallback) {
  static std::set<std::string, std::less<>> reported;
  // The key holds the resource root and the reason too, so the same path is reported again under
  // another root or when it breaks in a different way.
  if (!reported.insert(Resources::root() + '/' + path + ':' + why).second) return;
  std::fprintf(stderr, "damage record %s: %s; %s\n", path.c_str(), why.c_str(), fallback.c_str());
}

void reportOnce(const std::string& path, const std::string& why) {
  char fallback[48];
  std::snprintf(fallback, sizeof fallback, "using damage %.1f", DataDamage::DefaultDamage);
  reportOnce(path, why, fallback);
}

}  // namespace

std::string DataDamage::Path(int index_Level) {
  return "DataWeaponDamage/" + std::string(Ulit::DataDamage) + std::to_string(index_Level);
}

DataDamage DataDamage::Load(int index_Level) {
  const std::string path = Path(index_Level);
  std::string error;
  const nlohmann::json* j = Resources::tryJson(path, &error);
  if (!j) {
    // The loader's reason starts with the asset's own name; say it once.
    if (auto colon = error.find(": "); error.rfind("asset ", 0) == 0 && colon != std::string::npos)
      error.erase(0, colon + 2);
    reportOnce(path, error);
    return {};
  }
  return FromJson(*j, path);
}

DataDamage DataDamage::FromJson(const nlohmann::json& j, const std::string& path) {
  DataDamage d;
  if (!j.is_object()) {
    reportOnce(path, "expected an object {\"damage\": number, \"nameDamage\": text}");
    return d;
  }
  auto dmg = j.find("damage");
  // The value is checked as a double before it is narrowed: 1e39 is a valid JSON number but
  // exceeds FLT_MAX, so it is refused here.
  if (dmg == j.end() || !dmg->is_number() || !(dmg->get<double>() >= 0 && dmg->get<double>() <= FLT_MAX)) {
    reportOnce(path, "\"damage\" must be a number of 0 or more that a float holds");
    return d;
  }
  d.damage = dmg->get<float>();
  if (auto name = j.find("nameDamage"); name != j.end()) {
    // A bad name costs only the name; the damage read above is kept.
    if (name->is_string()) d.nameDamage = name->get<std::string>();
    else reportOnce(path, "\"nameDamage\" must be text", "the record has no name");
  }
  return d;
}

}  // namespace bk
