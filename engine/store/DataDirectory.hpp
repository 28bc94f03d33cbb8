#pragma once

#include <string>

namespace bk {

// Folder for the player's saved data: $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else
// ./data when neither is usable. The folder is not created; see ensureDirectory().
std::string defaultDataDirectory(const char* app = "bonkadoo");

// Creates `path` and its parents. True when it exists as a folder afterwards; otherwise false with
// the reason in `*error` (when given).
bool ensureDirectory(const std::string& path, std::string* error);

}  // namespace bk
