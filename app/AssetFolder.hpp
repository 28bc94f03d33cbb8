#pragma once
#include <optional>
#include <string>

namespace bk {

// Where the game's data is. An installed game keeps it next to its binary as Debian's games do
// (<prefix>/games/bonkadoo and <prefix>/share/games/bonkadoo); a build tree runs from the source
// tree's assets/. `--assets DIR` overrides both.
class AssetFolder {
 public:
  // The folder to use: `requested` if given (it must hold the game's data), else the first folder
  // with the data among those relative to the running binary, else the source tree's. Empty, with
  // one line in *error naming where it looked, when none holds the data.
  static std::optional<std::string> find(const std::string& requested, std::string* error);
  // Whether `dir` holds the game's data (its scene values).
  static bool holdsData(const std::string& dir);
};

}  // namespace bk
