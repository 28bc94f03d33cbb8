/*
 * Finds the game data folder by probing candidates for one known scene file. A requested folder is
 * the sole candidate; otherwise places relative to the running binary come before the source tree.
 */
#include "app/AssetFolder.hpp"

#include <filesystem>
#include <system_error>
#include <vector>

namespace bk {

namespace fs = std::filesystem;

bool AssetFolder::holdsData(const std::string& dir) {
  // With an error code, an unreadable path counts as no data instead of throwing. The empty check
  // keeps "" from meaning the working directory.
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "scene" / "MainGame.json", ec);
}

std::optional<std::string> AssetFolder::find(const std::string& requested, std::string* error) {
  if (!requested.empty()) {
    if (holdsData(requested)) return fs::absolute(requested).lexically_normal().string();
    if (error) *error = "--assets " + requested + ": no game data there (scene/MainGame.json is missing)";
    return std::nullopt;
  }
  std::vector<std::string> tried;
  std::error_code ec;
  // A binary at /usr/games/bonkadoo gives /usr/share/games/bonkadoo first, then /usr/games/assets.
  // If the link can't be read, both are skipped.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (fs::path c : {dir / ".." / "share" / "games" / "bonkadoo", dir / "assets"}) {
      std::string s = c.lexically_normal().string();
      if (holdsData(s)) return s;
      tried.push_back(s);
    }
  }
  // A build tree: the data stays in the source tree it was built from.
  if (holdsData(BONKADOO_ASSET_DIR)) return std::string(BONKADOO_ASSET_DIR);
  tried.push_back(BONKADOO_ASSET_DIR);
  if (error) {
    *error = "no game data found (looked in";
    for (size_t i = 0; i < tried.size(); ++i) *error += (i ? ", " : " ") + tried[i];
    *error += "); name the folder with --assets DIR";
  }
  return std::nullopt;
}

}  // namespace bk
