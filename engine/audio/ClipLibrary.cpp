/*
 * Keeps a table of clips by name, filled from sound files and from JSON synthesis recipes, and
 * hands out pointers to clips it still owns. loadAll() decodes the folder's files at once but
 * merely checks the recipes, wrapping each in a maker that runs when the clip is first needed.
 * addFolder() and addFile() put off decoding in the same way.
 */
#include "engine/audio/ClipLibrary.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Resources.hpp"

namespace bk {

namespace fs = std::filesystem;

ClipLibrary::ClipLibrary(std::string folder)
    : folder_(folder.empty() ? Resources::path("sounds") : std::move(folder)) {}

ClipLibrary::LoadReport ClipLibrary::loadAll() {
  auto t0 = std::chrono::steady_clock::now();
  LoadReport rep;

  // Authored files first: they replace recipes of the same name.
  std::error_code ec;
  std::vector<fs::path> files;
  // Passing ec makes a missing folder an empty range instead of an exception.
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    std::string ext = e.path().extension().string();
    if (e.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());  // a .ogg and a .wav of one name: the .ogg wins, every time
  std::unordered_set<std::string, NameHash, std::equal_to<>> authored;
  for (const fs::path& p : files) {
    std::string name = p.stem().string();
    std::string err;
    if (auto clip = AudioClip::load(p.string(), name, &err)) {
      clips_[name] = std::move(clip);
      authored.insert(name);
      ++rep.decoded;
    } else {
      std::fprintf(stderr, "audio: cannot decode %s: %s\n", p.string().c_str(), err.c_str());
      ++rep.failed;
    }
  }

  std::string recipesPath = folder_ + "/recipes.json";
  std::ifstream in(recipesPath, std::ios::binary);
  if (!in) {
    // A folder with sound files can do without recipes, so the missing file is reported just when
    // there are no sound files either.
    if (files.empty()) std::fprintf(stderr, "audio: no sounds: %s not found\n", recipesPath.c_str());
  } else {
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json recipes = nlohmann::json::parse(ss.str(), nullptr, false);
    if (recipes.is_discarded() || !recipes.is_object()) {
      std::fprintf(stderr, "audio: %s is not a JSON object of recipes; no clips synthesised\n", recipesPath.c_str());
      ++rep.failed;
    } else {
      for (auto it = recipes.begin(); it != recipes.end(); ++it) {
        // authored holds the names that decoded, so a file that failed leaves the recipe of its
        // name in force.
        if (authored.count(it.key())) continue;
        std::string err;
        if (ClipSynth::check(it.value(), &err)) {
          // The recipe is copied because the parsed JSON is gone when loadAll() returns. The maker
          // also uses synth_ through this, so the library must stay at its address while such
          // clips are unmade.
          AudioClip::Maker make = [this, name = it.key(), recipe = it.value()](std::vector<float>& samples,
                                                                               int& channels, std::string& error) {
            std::unique_ptr<AudioClip> made = synth_.synthesize(name, recipe, &error);
            if (!made) return false;
            samples = made->floatSamples();
            channels = made->channels();
            return true;
          };
          clips_[it.key()] = std::make_unique<AudioClip>(it.key(), std::move(make));
          // Counts recipes that passed the check; synthesis itself may still fail later, and its
          // time is not in the report's milliseconds.
          ++rep.synthesised;
        } else {
          std::fprintf(stderr, "audio: recipe \"%s\" in %s: %s\n", it.key().c_str(), recipesPath.c_str(), err.c_str());
          ++rep.failed;
        }
      }
    }
  }
  rep.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  report_ = rep;
  return rep;
}

const AudioClip* ClipLibrary::get(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  // insert() succeeds once per name, so a sound asked for every frame is reported a single time.
  if (warned_.insert(std::string(name)).second)
    std::fprintf(stderr, "audio: no clip named \"%.*s\" in %s\n", static_cast<int>(name.size()), name.data(),
                 folder_.c_str());
  return nullptr;
}

int ClipLibrary::addFolder(std::string_view sub) {
  namespace fs = std::filesystem;
  const std::string dir = folder_ + "/" + std::string(sub);
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && (e.path().extension() == ".wav" || e.path().extension() == ".ogg"))
      files.push_back(e.path());
  if (ec) {
    std::fprintf(stderr, "sound: no folder %s\n", dir.c_str());
    return -1;
  }
  for (const fs::path& p : files) addFile(p.stem().string(), p.string());
  // This is the number of files found, not decoded: a broken file shows up on first use. An empty
  // folder gives 0, a missing one -1.
  return static_cast<int>(files.size());
}

const AudioClip* ClipLibrary::addFile(std::string name, std::string path) {
  // name and path are captured by copy, so moving name into the clip below does not empty the
  // maker's own.
  AudioClip::Maker make = [name, path](std::vector<float>& samples, int& channels, std::string& error) {
    std::string why;
    std::unique_ptr<AudioClip> made = AudioClip::load(path, name, &why);
    if (!made) {
      error = "cannot decode " + path + ": " + why;
      return false;
    }
    channels = made->channels();
    if (made->isFloat()) {
      samples = made->floatSamples();
    } else {
      const std::vector<int16_t>& ints = made->int16Samples();
      samples.resize(ints.size());
      // A maker delivers floats, so 16-bit samples are scaled into [-1, 1): -32768 becomes -1 and
      // 16384 becomes 0.5.
      for (size_t i = 0; i < ints.size(); ++i) samples[i] = ints[i] / 32768.f;
    }
    return true;
  };
  return add(std::make_unique<AudioClip>(std::move(name), std::move(make)));
}

const AudioClip* ClipLibrary::add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  std::string name = clip->name();
  auto& slot = clips_[name];
  // A clip already under this name is destroyed here, so plain pointers to it from get() become
  // invalid.
  slot = std::move(clip);
  return slot.get();
}

}  // namespace bk
