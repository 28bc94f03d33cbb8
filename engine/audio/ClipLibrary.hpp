#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "engine/core/NameHash.hpp"

namespace bk {

// Every clip of the game by name. loadAll() reads <folder>/recipes.json (an object: clip name ->
// recipe) and decodes every authored <folder>/<name>.wav or .ogg, which wins over a recipe of the
// same name. Bad recipes and files are reported one line each and skipped. A recipe is checked at
// load but synthesised when its clip is first played or measured (AudioClip's maker), so start-up
// costs nothing per clip; so is a file added with addFile().
class ClipLibrary {
 public:
  // What loadAll() did and how long it took (synthesised: recipes ready to synthesise).
  struct LoadReport {
    int synthesised = 0, decoded = 0, failed = 0;
    double milliseconds = 0;
  };

  // The folder defaults to the asset folder's sounds/.
  explicit ClipLibrary(std::string folder = {});

  LoadReport loadAll();
  const LoadReport& lastLoad() const { return report_; }

  // The clip, or null with one warning per missing name. Allocation-free for known names.
  const AudioClip* get(std::string_view name) const;
  bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // Adds or replaces a clip (made in code or by a test).
  const AudioClip* add(std::unique_ptr<AudioClip> clip);
  // Adds or replaces a clip decoded from the file when first needed (a broken file: one line
  // then, and a silent clip).
  const AudioClip* addFile(std::string name, std::string path);
  // Adds every .wav and .ogg of <folder>/<sub> by its file name (decoded when first needed);
  // returns how many, or -1 (with one line naming the folder) when there is no such folder.
  int addFolder(std::string_view sub);
  int size() const { return static_cast<int>(clips_.size()); }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::unordered_map<std::string, std::unique_ptr<AudioClip>, NameHash, std::equal_to<>> clips_;
  mutable std::unordered_set<std::string, NameHash, std::equal_to<>> warned_;
  ClipSynth synth_;
  LoadReport report_;
};

}  // namespace bk
