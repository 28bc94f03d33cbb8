/*
 * Picks one directory path by trying sources in a fixed order and returning the first that yields
 * a non-empty string; whether the directory exists is not checked. A variable that is unset and
 * one set to nothing look the same here, so both fall through to the next source. The parser gets
 * its text and home as arguments and reads no file or environment itself.
 */
#include "engine/platform/PicturesFolder.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bk {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string PicturesFolder::fromUserDirs(std::string_view text, std::string_view home) {
  std::string found;
  // The file is read by a shell: the last assignment counts.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // Without a final newline end is npos: line has taken the rest, and the emptied text ends the
    // loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    if (line.substr(0, key.size()) != key) continue;
    std::string_view value = line.substr(key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.substr(0, 5) == "$HOME") {
      std::string_view rest = value.substr(5);
      // The name must end at a slash or the closing quote: with home "/home/a", "$HOME/Pics" gives
      // "/home/a/Pics", while "$HOMEX/Pics" is skipped and an earlier match stays.
      if (!rest.empty() && rest.front() != '/') continue;
      if (home.empty()) continue;
      found = std::string(home) + std::string(rest);
    } else if (!value.empty() && value.front() == '/') {
      found = std::string(value);
    }
  }
  return found;
}

std::string PicturesFolder::find() {
  if (!override_.empty()) return override_;
  if (std::string dir = env("BONKADOO_PICTURES_DIR"); !dir.empty()) return dir;
  const std::string home = env("HOME");
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      if (std::string dir = fromUserDirs(text.str(), home); !dir.empty()) return dir;
    }
  }
  if (std::string dir = env("XDG_PICTURES_DIR"); !dir.empty()) return dir;
  if (!home.empty()) return home + "/Pictures";
  return "Pictures";
}

}  // namespace bk
