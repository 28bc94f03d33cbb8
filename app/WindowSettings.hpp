#pragma once
#include <string>

namespace bk {

// The window as the player left it: its size when not fullscreen and whether it was fullscreen,
// kept in a small JSON file in the data directory between runs.
struct WindowSettings {
  static constexpr int kMinWidth = 480, kMinHeight = 270, kMaxWidth = 7680, kMaxHeight = 4320;

  int width = 1280, height = 720;
  bool fullscreen = false;

  // What the file says, or `defaults` where it says nothing usable: a missing file is the first
  // run; a file that cannot be read, or a value of the wrong type or out of range, is named in one
  // line on stderr.
  static WindowSettings load(const std::string& path, const WindowSettings& defaults);
  // Writes a temporary file beside it and renames it over, so a crash leaves the old one whole.
  bool save(const std::string& path) const;
  bool operator==(const WindowSettings&) const = default;
};

}  // namespace bk
