#include "game/character/DataDamage.hpp"

#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.hpp"
#include "game/state/Ulit.hpp"

namespace bk {

namespace {

// A broken record is named once per run, however many weapons load it.
void reportOnce(const std::string& path, const std::string& why) {
  static std::set<std::string, std::less<>> reported;
  if (!reported.insert(Resources::root() + '/' + path).second) return;
  std::fprintf(stderr, "damage record %s: %s; using damage %.1f\n", path.c_str(), why.c_str(),
               DataDamage::DefaultDamage);
}

}  // namespace

std::string DataDamage::Path(int index_Level) {
  return "DataWeaponDamage/" + std::string(Ulit::DataDamage) + std::to_string(index_Level);
}

DataDamage DataDamage::Load(int index_Level) {
  DataDamage d;
  const std::string path = Path(index_Level);
  std::string error;
  const nlohmann::json* j = Resources::tryJson(path, &error);
  if (!j) {
    // The loader's reason starts with the asset's own name; say it once.
    if (auto colon = error.find(": "); error.rfind("asset ", 0) == 0 && colon != std::string::npos)
      error.erase(0, colon + 2);
    reportOnce(path, error);
    return d;
  }
  if (!j->is_object()) {
    reportOnce(path, "expected an object {\"damage\": number, \"nameDamage\": text}");
    return d;
  }
  auto dmg = j->find("damage");
  if (dmg == j->end() || !dmg->is_number() || !std::isfinite(dmg->get<double>()) || dmg->get<double>() < 0) {
    reportOnce(path, "\"damage\" must be a number of 0 or more");
    return d;
  }
  d.damage = dmg->get<float>();
  if (auto name = j->find("nameDamage"); name != j->end() && name->is_string()) d.nameDamage = name->get<std::string>();
  return d;
}

}  // namespace bk
