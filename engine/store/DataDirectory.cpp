/*
 * Picks the save folder from the environment and creates folders on request.
 */
#include "engine/store/DataDirectory.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bk {
namespace fs = std::filesystem;

std::string defaultDataDirectory(const char* app) {
  const std::string name = app && *app ? app : "bonkadoo";
  // The XDG rules say a relative value must be ignored, not resolved against the working folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // "/data" gives "/data/bonkadoo" for the default name; a relative "data" falls through to HOME.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / name).string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / name).string();
  return "./data";
}

bool ensureDirectory(const std::string& path, std::string* error) {
  std::error_code ec;
  if (path.empty()) {
    if (error) *error = "empty path";
    return false;
  }
  fs::create_directories(path, ec);
  std::error_code probe;
  // The outcome is judged by what exists now, with its own error code so that `ec` keeps the
  // reason creation failed.
  if (fs::is_directory(path, probe)) return true;
  if (error) *error = ec ? ec.message() : "a file that is not a folder is in the way";
  return false;
}

}  // namespace bk
