#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bk {

// Data assets under the asset folder, loaded by path ("DataWeaponDamage/DamageWeapon_3" or
// "scene/MainGame.json"; ".json" is added when missing). Parsed files are cached. A missing or
// malformed asset is reported once on stderr, naming the path, and the call returns null.
class Resources {
 public:
  static const nlohmann::json* json(std::string_view path);
  // Like json(), but puts the reason in *error instead of printing it.
  static const nlohmann::json* tryJson(std::string_view path, std::string* error);
  static void setRoot(std::string root);
  static const std::string& root();
  // Full path of an asset file.
  static std::string path(std::string_view relative);
  static void clearCache();
};

}  // namespace bk
