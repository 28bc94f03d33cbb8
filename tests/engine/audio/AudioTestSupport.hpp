/*
 * Shared helpers for the audio tests: a generated tone, a line counter for captured output, and
 * two scope guards that undo their effect on the file system or the environment when they go out
 * of scope.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace bk::test {

// A mono 440 Hz tone of the given length.
inline std::unique_ptr<AudioClip> tone(const std::string& name, float seconds, float level = 0.5f) {
  // Rounding rather than truncating keeps a length such as 0.1f from losing a sample to float
  // error.
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = level * std::sin(6.2831853f * 440.f * i / AudioClip::kSampleRate);
  return std::make_unique<AudioClip>(name, 1, std::move(s));
}

// Lines of captured output that contain `needle`.
inline int linesWith(const std::string& text, const std::string& needle) {
  int n = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack a newline, so it runs to the end of the text. A line counts once
    // however often it holds the needle, and empty text gives 0.
    if (end == std::string::npos) end = text.size();
    if (text.substr(start, end - start).find(needle) != std::string::npos) ++n;
    start = end + 1;
  }
  return n;
}

// A folder of its own, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bk-audio-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the path is
    // taken only if the folder was created.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor needs.
    std::filesystem::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller opens the file.
    std::ofstream(file(name), std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer. had_ tells a
    // variable that was empty from one that was not set.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

}  // namespace bk::test
